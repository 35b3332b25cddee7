#pragma once
// The user data folder that holds the save file and the analytics log.
#include <string>
#include <string_view>

namespace vt {

// `option` is the value of --data-dir (empty when not given); else $XDG_DATA_HOME/vortrel when
// that is an absolute path (a relative one is ignored, as the XDG rules say), else
// ~/.local/share/vortrel. The folder is created if missing. Empty, with one log line, when it
// cannot be created.
std::string resolveDataDir(std::string_view option = {});
// The same folder, neither made nor looked at; empty when there is no home folder.
std::string dataDirPath(std::string_view option = {});

}  // namespace vt
