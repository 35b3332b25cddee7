#pragma once
// The real file calls, with chosen ones failing (errno set, nothing done), writes cut short, and
// a hook around every call; it also keeps the list of calls made.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/settings/FileIo.hpp"

namespace vt::test {

enum class FileOp { Open, Write, Fsync, Close, Rename, Link, Unlink, FsyncDir, Read, Fstat };
const char* fileOpName(FileOp op);

struct FileCall {
    FileOp op;
    std::string path;  // for read, fstat, write, fsync and close: the path the descriptor was opened with
};

class FaultyFileIo : public FileIo {
public:
    // Fails `times` calls of `op` after letting `skip` of them through.
    void fail(FileOp op, int err = 5 /*EIO*/, int skip = 0, int times = 1);
    void clearFaults() { faults_.clear(); }
    // Each write call writes at most this many bytes.
    void setMaxWriteBytes(std::size_t n) { maxWrite_ = n; }

    // Called with the call's index before it runs and again after it has run.
    std::function<void(std::size_t index, const FileCall& call, bool after)> hook;

    const std::vector<FileCall>& calls() const { return calls_; }
    std::size_t count(FileOp op) const;
    void clearCalls() { calls_.clear(); }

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

private:
    struct Fault {
        FileOp op;
        int err;
        int skip;
        int times;
    };
    // Records the call and runs the before-hook; true when it must fail (errno is set).
    bool begin(FileOp op, const std::string& path);
    void end();

    PosixFileIo real_;
    std::vector<Fault> faults_;
    std::vector<FileCall> calls_;
    std::map<int, std::string> fdPaths_;
    std::size_t maxWrite_ = 0;
};

}  // namespace vt::test
