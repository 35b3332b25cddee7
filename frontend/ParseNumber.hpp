#pragma once
// Numbers typed on the command line or in an input script: the whole text must be the number.
#include <charconv>
#include <string>
#include <system_error>

namespace frontend {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

}  // namespace frontend
