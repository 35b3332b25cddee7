/*
 * Passes each call on to the operating system and hands back its result and errno. Calls to open,
 * read and write are repeated when a signal interrupts them, so callers do not see EINTR from
 * these, but short reads and writes are passed on and callers must loop.
 */
#include "platform/settings/FileIo.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vt {

int PosixFileIo::open(const std::string& path, int flags, unsigned mode) {
    int fd;
    // Close-on-exec is added to the caller's flags, so a program started later does not inherit
    // the descriptor.
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

long PosixFileIo::read(int fd, char* data, std::size_t size) {
    ssize_t n;
    do n = ::read(fd, data, size);
    while (n < 0 && errno == EINTR);
    return long(n);
}

int PosixFileIo::fstat(int fd, struct stat& st) { return ::fstat(fd, &st); }

long PosixFileIo::write(int fd, const char* data, std::size_t size) {
    ssize_t n;
    do n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    return long(n);
}

int PosixFileIo::fsync(int fd) { return ::fsync(fd); }

// Not retried on EINTR: on Linux the descriptor is gone either way.
int PosixFileIo::close(int fd) { return ::close(fd); }

int PosixFileIo::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

int PosixFileIo::link(const std::string& existing, const std::string& created) {
    return ::link(existing.c_str(), created.c_str());
}

int PosixFileIo::unlink(const std::string& path) { return ::unlink(path.c_str()); }

int PosixFileIo::fsyncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int r = ::fsync(fd);
    // The close may change errno, and the caller needs the one fsync left.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return r;
}

}  // namespace vt
