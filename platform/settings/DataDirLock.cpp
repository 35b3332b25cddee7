#include "platform/settings/DataDirLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace vt {

DataDirLock::DataDirLock(const std::string& dir) {
    const std::string file = (std::filesystem::path(dir) / kFileName).string();
    // No link followed, and close-on-exec, so a program the game starts does not keep it.
    int fd;
    do fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        // A folder that takes no new file takes no save either: nothing can be lost there.
        readOnly_ = err == EROFS || ((err == EACCES || err == EPERM) && ::access(dir.c_str(), W_OK) != 0);
        problem_ = "cannot open the lock file " + file + ": " + std::strerror(err);
        return;
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        inUse_ = errno == EWOULDBLOCK;
        problem_ = inUse_ ? "the data folder " + dir + " is in use by another running game"
                          : "cannot lock the data folder " + dir + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace vt
