/*
 * Wraps the real file calls so that a test can make chosen ones fail, shorten writes and watch
 * each step. An operation goes through begin, which records it and looks for a fault, then the
 * real call, then end; except in close, a fault skips the real call. Calls on a descriptor are
 * recorded under the path that open stored in fdPaths_.
 */
#include "FaultyFileIo.hpp"

#include <algorithm>
#include <cerrno>

namespace vt::test {

const char* fileOpName(FileOp op) {
    switch (op) {
        case FileOp::Open: return "open";
        case FileOp::Write: return "write";
        case FileOp::Fsync: return "fsync";
        case FileOp::Close: return "close";
        case FileOp::Rename: return "rename";
        case FileOp::Link: return "link";
        case FileOp::Unlink: return "unlink";
        case FileOp::FsyncDir: return "fsyncDir";
        case FileOp::Read: return "read";
        case FileOp::Fstat: return "fstat";
    }
    return "?";
}

void FaultyFileIo::fail(FileOp op, int err, int skip, int times) { faults_.push_back({op, err, skip, times}); }

// Failed calls count too, since begin records a call before it looks at the faults.
std::size_t FaultyFileIo::count(FileOp op) const {
    return std::size_t(std::count_if(calls_.begin(), calls_.end(), [op](const FileCall& c) { return c.op == op; }));
}

bool FaultyFileIo::begin(FileOp op, const std::string& path) {
    calls_.push_back({op, path});
    if (hook) hook(calls_.size() - 1, calls_.back(), false);
    for (Fault& f : faults_) {
        if (f.op != op || f.times == 0) continue;
        // With skip 5 and times 1, calls one to five bring skip down to 0, the sixth fails and the
        // seventh goes through. A call let through here is still offered to later faults for the
        // same operation.
        if (f.skip > 0) {
            --f.skip;
            continue;
        }
        --f.times;
        errno = f.err;
        return true;
    }
    return false;
}

void FaultyFileIo::end() {
    if (hook) hook(calls_.size() - 1, calls_.back(), true);
}

int FaultyFileIo::open(const std::string& path, int flags, unsigned mode) {
    // The comma runs the after-hook and then yields -1, so the hook sees both sides of a failed
    // call as well.
    if (begin(FileOp::Open, path)) return end(), -1;
    const int fd = real_.open(path, flags, mode);
    if (fd >= 0) fdPaths_[fd] = path;
    // The after-hook may make calls that change errno, so the real result is kept across it.
    const int saved = errno;
    end();
    errno = saved;
    return fd;
}

long FaultyFileIo::read(int fd, char* data, std::size_t size) {
    if (begin(FileOp::Read, fdPaths_[fd])) return end(), -1;
    const long n = real_.read(fd, data, size);
    const int saved = errno;
    end();
    errno = saved;
    return n;
}

int FaultyFileIo::fstat(int fd, struct stat& st) {
    if (begin(FileOp::Fstat, fdPaths_[fd])) return end(), -1;
    const int r = real_.fstat(fd, st);
    const int saved = errno;
    end();
    errno = saved;
    return r;
}

long FaultyFileIo::write(int fd, const char* data, std::size_t size) {
    // The lookup adds an empty path for a descriptor that was not opened through this object.
    if (begin(FileOp::Write, fdPaths_[fd])) return end(), -1;
    // A limit of 0 means none. With a limit of 64, a caller writing 200 bytes has to loop over 64,
    // 64, 64 and 8.
    const long n = real_.write(fd, data, maxWrite_ ? std::min(size, maxWrite_) : size);
    const int saved = errno;
    end();
    errno = saved;
    return n;
}

int FaultyFileIo::fsync(int fd) {
    if (begin(FileOp::Fsync, fdPaths_[fd])) return end(), -1;
    const int r = real_.fsync(fd);
    end();
    return r;
}

int FaultyFileIo::close(int fd) {
    // A failed close still releases the descriptor, as on Linux.
    const bool failing = begin(FileOp::Close, fdPaths_[fd]);
    // Taken before the real close and the hook, either of which may overwrite the injected error.
    const int saved = errno;
    real_.close(fd);
    // The system reuses descriptor numbers, so a stale entry could put the wrong path on a later
    // call.
    fdPaths_.erase(fd);
    end();
    if (failing) {
        errno = saved;
        return -1;
    }
    return 0;
}

int FaultyFileIo::rename(const std::string& from, const std::string& to) {
    // Both paths go into one string, joined by " -> ", and code that inspects the calls has to
    // split it there.
    if (begin(FileOp::Rename, from + " -> " + to)) return end(), -1;
    const int r = real_.rename(from, to);
    end();
    return r;
}

int FaultyFileIo::link(const std::string& existing, const std::string& created) {
    if (begin(FileOp::Link, existing + " -> " + created)) return end(), -1;
    const int r = real_.link(existing, created);
    const int saved = errno;
    end();
    errno = saved;
    return r;
}

int FaultyFileIo::unlink(const std::string& path) {
    if (begin(FileOp::Unlink, path)) return end(), -1;
    const int r = real_.unlink(path);
    const int saved = errno;
    end();
    errno = saved;
    return r;
}

// Takes the folder's path, not a descriptor, so the record needs no lookup in fdPaths_.
int FaultyFileIo::fsyncDir(const std::string& dir) {
    if (begin(FileOp::FsyncDir, dir)) return end(), -1;
    const int r = real_.fsyncDir(dir);
    end();
    return r;
}

}  // namespace vt::test
