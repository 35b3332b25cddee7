#pragma once
// Writing a whole file where a reader must never see half of it: a replay, a chart. The bytes
// go to a new file beside the target, every write, the fsync and the close are checked, and it
// is renamed over the target. Only a regular file or nothing is replaced: a FIFO would hang the
// writer, a device (/dev/full) takes bytes it never keeps, a link would be written through.
#include <string>
#include <string_view>

#include "platform/settings/FileIo.hpp"

namespace vt {

// Empty when nothing or a regular file is at `path`; else what is there ("a FIFO", "a folder",
// "a symbolic link", "a device", "a socket").
std::string notAFile(const std::string& path);

// False with one line in `error` naming `path`; the target is then as it was.
bool replaceFile(FileIo& io, const std::string& path, std::string_view bytes, std::string& error);
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vt
