#include "frontend/StartMarker.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"

namespace frontend {

StartMarker::StartMarker(const std::string& dataDir) {
    if (dataDir.empty()) return;
    path_ = (std::filesystem::path(dataDir) / kFileName).string();
    std::error_code ec;
    // Anything at the path counts, even a link or a folder: it was not put there by a clean start.
    found_ = std::filesystem::symlink_status(path_, ec).type() != std::filesystem::file_type::not_found && !ec;
}

void StartMarker::write() {
    if (path_.empty()) return;
    // Not through a link: the marker stays inside the data folder.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        vt::Log::warning("start marker " + path_ + " not written (" + std::strerror(errno) +
                         "): a crash during this start will not be noticed next time");
        return;
    }
    const std::string text = "pid " + std::to_string(::getpid()) + "\n";
    if (::write(fd, text.data(), text.size()) < 0)
        vt::Log::warning("start marker " + path_ + ": " + std::strerror(errno));
    ::close(fd);
    written_ = true;
}

void StartMarker::clear() {
    if (path_.empty() || (!written_ && !found_)) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    if (ec) vt::Log::warning("start marker " + path_ + " cannot be removed: " + ec.message() +
                             "; the next start will use safe settings");
    written_ = found_ = false;
}

}  // namespace frontend
