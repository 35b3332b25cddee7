#pragma once
// The one way numbers become text and back, for every build: some standard libraries (the
// browser's among them) have no float to_chars/from_chars, and the save and scene files must read
// and write the same bytes everywhere. Results and errors follow std::to_chars/std::from_chars.
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace vt {

struct NumberRead {
    const char* ptr;  // one past the last character read; the start when nothing was
    std::errc ec;
};

// Integers: an optional '-' and decimal digits. Floating point: an optional '-', digits with an
// optional '.' and exponent, or inf / infinity / nan; no '+', no spaces, no hex. A number out of
// range leaves `out` as it was and says result_out_of_range.
NumberRead readNumber(const char* first, const char* last, int& out);
NumberRead readNumber(const char* first, const char* last, long& out);
NumberRead readNumber(const char* first, const char* last, long long& out);
NumberRead readNumber(const char* first, const char* last, unsigned& out);
NumberRead readNumber(const char* first, const char* last, unsigned long& out);
NumberRead readNumber(const char* first, const char* last, unsigned long long& out);
NumberRead readNumber(const char* first, const char* last, float& out);
NumberRead readNumber(const char* first, const char* last, double& out);

// True when the whole text is one number.
template <class T>
bool readWholeNumber(std::string_view s, T& out) {
    const NumberRead r = readNumber(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The shortest text that reads back as exactly this value, fixed or scientific, whichever is
// shorter (fixed on a tie): the same characters as std::to_chars(first, last, v).
std::string numberText(float v);
std::string numberText(double v);

}  // namespace vt
