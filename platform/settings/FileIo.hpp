#pragma once
// The few file calls a load and a save make, behind one interface, so tests can fail or stop
// any chosen call (tests run as root, and permissions do not stop root).
#include <cstddef>
#include <string>
#include <sys/stat.h>

namespace vt {

class FileIo {
public:
    virtual ~FileIo() = default;
    // Each returns what the system call does: -1 with errno set on failure.
    virtual int open(const std::string& path, int flags, unsigned mode) = 0;
    // May read fewer bytes than asked; 0 at the end of the file.
    virtual long read(int fd, char* data, std::size_t size) = 0;
    virtual int fstat(int fd, struct stat& st) = 0;
    // May write fewer bytes than asked.
    virtual long write(int fd, const char* data, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int link(const std::string& existing, const std::string& created) = 0;
    virtual int unlink(const std::string& path) = 0;
    // Makes the folder's entries (a rename) durable.
    virtual int fsyncDir(const std::string& dir) = 0;
};

class PosixFileIo : public FileIo {
public:
    int open(const std::string& path, int flags, unsigned mode) override;
    long read(int fd, char* data, std::size_t size) override;
    int fstat(int fd, struct stat& st) override;
    long write(int fd, const char* data, std::size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& existing, const std::string& created) override;
    int unlink(const std::string& path) override;
    int fsyncDir(const std::string& dir) override;
};

}  // namespace vt
