#pragma once
// Keys and texts are stored as UTF-8, since the file is JSON: bytes that are not UTF-8 become
// U+FFFD, in memory and on disk alike.
#include <string>
#include <string_view>

namespace vt {

// The length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);
bool validUtf8(std::string_view s);
std::string replaceInvalidUtf8(std::string_view s);
// Appends s as a JSON string literal (quotes included); s must be valid UTF-8.
void appendJsonString(std::string& out, std::string_view s);

}  // namespace vt
