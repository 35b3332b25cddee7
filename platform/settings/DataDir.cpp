/*
 * Works out where the player's data lives and makes sure the folder is there. The path is chosen
 * first, without touching the disk, and the creating function builds on that choice. Both give an
 * empty string on failure, so an empty result is never a usable path.
 */
#include "platform/settings/DataDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/Log.hpp"

namespace vt {

namespace fs = std::filesystem;

namespace {
std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The password database stands in when HOME is unset or empty.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

std::string dataDirPath(std::string_view option) {
    fs::path dir;
    if (!option.empty()) {
        dir = fs::absolute(fs::path(option));
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / "vortrel";
    } else {
        const std::string home = homeDir();
        if (home.empty()) return {};
        dir = fs::path(home) / ".local" / "share" / "vortrel";
    }
    return dir.lexically_normal().string();
}

std::string resolveDataDir(std::string_view option) {
    const fs::path dir = dataDirPath(option);
    if (dir.empty()) {
        Log::error("data folder: no home folder and no XDG_DATA_HOME; use --data-dir");
        return {};
    }
    // With an error code these calls report failure here instead of throwing; a folder that
    // already exists is no error.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        Log::error("data folder: cannot create " + dir.string() + (ec ? ": " + ec.message() : ": not a folder"));
        return {};
    }
    return dir.string();
}

}  // namespace vt
