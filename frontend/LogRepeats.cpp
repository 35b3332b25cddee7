/*
 * Counts log lines by shape, so that lines differing only in their numbers share one counter.
 * pass() works out the shape, raises its count, and from that count returns the line, the line
 * with a note, or nothing.
 */
#include "frontend/LogRepeats.hpp"

#include <cctype>

namespace frontend {

namespace {
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string LogRepeats::shape(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        if (!digit(line[i])) {
            out += line[i++];
            continue;
        }
        // 12, 3.25, 1e-05: one number, whatever its digits.
        const auto at = [&](std::size_t k) { return k < line.size() ? line[k] : '\0'; };
        while (i < line.size()) {
            if (digit(line[i])) ++i;
            else if (line[i] == '.' && digit(at(i + 1))) i += 2;
            else if (line[i] == 'e' && digit(at(i + 1))) i += 2;
            else if (line[i] == 'e' && (at(i + 1) == '-' || at(i + 1) == '+') && digit(at(i + 2))) i += 3;
            else break;
        }
        // A minus just before the number is dropped with it, so "x -5" and "x 5" both become "x #"
        // and count together.
        if (!out.empty() && out.back() == '-') out.pop_back();
        out += '#';
    }
    return out;
}

std::string LogRepeats::pass(std::string_view line) {
    const std::size_t n = ++seen_[shape(line)];
    if (n < shown_) return std::string(line);
    if (n == shown_) return std::string(line) + "  (lines like this one are off from here; ?log=all shows them)";
    return {};
}

}  // namespace frontend
