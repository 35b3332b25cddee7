#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace frontend {

// A hash as the replay and kept-run files write it: up to 16 hex digits, nothing else.
inline bool parseHex(std::string_view s, std::uint64_t& out) {
    if (s.empty() || s.size() > 16) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace frontend
