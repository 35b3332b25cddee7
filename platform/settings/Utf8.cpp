/*
 * Checks, repairs and quotes text for a JSON file. One decoder step, utf8SequenceLength, decides
 * what is valid, and both the check and the repair walk the text by the lengths it returns, so
 * they agree on every byte. The quoting step does no check of its own and copies bytes from 0x80
 * up as they are.
 */
#include "platform/settings/Utf8.hpp"

#include <cstdio>

namespace vt {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
bool cont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// i must be below s.size(), since the first byte is read before the remaining length is known.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    const std::size_t left = s.size() - i;
    // Second-byte ranges that rule out overlong forms, surrogates and values past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(at(i + 1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(at(i + 2))) return 0;
        const unsigned char d = at(i + 1);
        // ED A0 80 would decode to the surrogate U+D800, so after ED the second byte stops at 9F.
        const bool ok = c == 0xE0 ? d >= 0xA0 && d <= 0xBF : c == 0xED ? d >= 0x80 && d <= 0x9F : cont(d);
        return ok ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(at(i + 2)) || !cont(at(i + 3))) return 0;
        const unsigned char d = at(i + 1);
        const bool ok = c == 0xF0 ? d >= 0x90 && d <= 0xBF : c == 0xF4 ? d >= 0x80 && d <= 0x8F : cont(d);
        return ok ? 4 : 0;
    }
    return 0;
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string replaceInvalidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8SequenceLength(s, i);
        if (n == 0) {
            out += kReplacement;
            // Only one byte is skipped, so a good character after a broken one survives: E2 82 41
            // gives two replacements, then "A".
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char buf[8];
                    // ch is below 0x20 here, so the cast cannot sign-extend; the six characters
                    // and the terminator fit in buf.
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace vt
