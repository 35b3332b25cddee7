#include "platform/core/Numbers.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vt {

namespace {

// Integer conversions are in every standard library we build with.
template <class T>
NumberRead readInteger(const char* first, const char* last, T& out) {
    auto [p, ec] = std::from_chars(first, last, out);
    return {p, ec};
}

bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod and strtof accept more than we do ('+', spaces, hex, the locale's point), so the
// text is checked here and only a plain decimal number handed to them.
template <class T>
NumberRead readFloating(const char* first, const char* last, T& out) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWithNoCase(p, last, "inf")) {
        p += 3;
        if (startsWithNoCase(p, last, "inity")) p += 5;
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z')))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        const T nan = std::numeric_limits<T>::quiet_NaN();
        out = negative ? -nan : nan;
        return {p, std::errc()};
    }
    bool anyDigit = false;
    bool nonZero = false;
    while (p != last && isDigit(*p)) {
        anyDigit = true;
        nonZero |= *p != '0';
        ++p;
    }
    const char* point = nullptr;
    if (p != last && *p == '.') {
        point = p++;
        while (p != last && isDigit(*p)) {
            anyDigit = true;
            nonZero |= *p != '0';
            ++p;
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    // Always a '.' for strtod, whatever the locale's point: write the text with ours swapped in.
    std::string text(first, p);
    if (point) {
        const char localPoint = *std::localeconv()->decimal_point;
        text[std::size_t(point - first)] = localPoint;
    }
    errno = 0;
    char* end = nullptr;
    T v;
    if constexpr (std::is_same_v<T, float>) v = std::strtof(text.c_str(), &end);
    else v = std::strtod(text.c_str(), &end);
    const bool overflow = std::isinf(v);
    const bool underflow = v == T(0) && nonZero;
    if (end != text.c_str() + text.size() || overflow || underflow) {
        if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
        return {p, std::errc::result_out_of_range};
    }
    out = v;
    return {p, std::errc()};
}

template <class T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

// The shortest decimal digits that read back as v (positive, finite, not zero), and the power
// of ten of the first one: v ~ 0.d1d2d3... x 10^(exponent + 1).
template <class T>
void shortestDigits(T v, std::string& digits, int& exponent) {
    constexpr int maxDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    for (int n = 1; n <= maxDigits; ++n) {
        // printf rounds the exact value to n digits: the nearest n-digit number to v.
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, double(v));
        std::uint64_t m = 0;
        const char* p = buf;
        for (; *p != 'e' && *p != 'E'; ++p)
            if (isDigit(*p)) m = m * 10 + std::uint64_t(*p - '0');
        int e = std::atoi(p + 1);
        char num[64];
        std::snprintf(num, sizeof num, "%llue%d", static_cast<unsigned long long>(m), e - (n - 1));
        T back = readBack<T>(num);
        if (back != v) {
            // Next to a power of two the values that read back as v lie more on one side: the
            // neighbour across v may still land on it when the nearest does not.
            m = back < v ? m + 1 : m - 1;
            std::snprintf(num, sizeof num, "%llue%d", static_cast<unsigned long long>(m), e - (n - 1));
            back = readBack<T>(num);
            if (back != v) continue;
        }
        std::string d = std::to_string(m);
        // m may have gained or lost a digit by the step above.
        e += int(d.size()) - n;
        while (d.size() > 1 && d.back() == '0') d.pop_back();
        digits = d;
        exponent = e;
        return;
    }
    // Unreachable: max_digits10 digits always read back.
    std::snprintf(buf, sizeof buf, "%.*e", maxDigits - 1, double(v));
    digits.clear();
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    exponent = std::atoi(p + 1);
}

int decimalLength(int v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

template <class T>
std::string text(T v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    std::string out = std::signbit(v) ? "-" : "";
    if (std::isinf(v)) return out + "inf";
    if (v == T(0)) return out + "0";
    const T a = std::fabs(v);
    std::string digits;
    int e = 0;
    shortestDigits(a, digits, e);
    const int n = int(digits.size());
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + std::max(2, decimalLength(std::abs(e)));
    int fixedLength;
    if (e >= 0) fixedLength = n <= e + 1 ? e + 1 : n + 1;
    else fixedLength = 1 + 1 + (-e - 1) + n;
    if (fixedLength > sciLength) {
        out += digits[0];
        if (n > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return out + exp;
    }
    if (e >= n - 1) {
        // A whole number is written out exactly, as printf would, not as its digits and zeros.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", double(a));
        return out + buf;
    }
    if (e >= 0) return out + digits.substr(0, std::size_t(e) + 1) + "." + digits.substr(std::size_t(e) + 1);
    return out + "0." + std::string(std::size_t(-e - 1), '0') + digits;
}

}  // namespace

NumberRead readNumber(const char* f, const char* l, int& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, long& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, long long& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, unsigned& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, unsigned long& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, unsigned long long& out) { return readInteger(f, l, out); }
NumberRead readNumber(const char* f, const char* l, float& out) { return readFloating(f, l, out); }
NumberRead readNumber(const char* f, const char* l, double& out) { return readFloating(f, l, out); }

std::string numberText(float v) { return text(v); }
std::string numberText(double v) { return text(v); }

}  // namespace vt
