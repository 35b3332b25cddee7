#pragma once
// One running game per data folder: an advisory lock (flock) on the file "vortrel.lock" in the
// folder, held for the life of this object. Two games on one folder would each write back
// their own copy of the save and lose the other's progress.
#include <string>

namespace vt {

class DataDirLock {
public:
    static constexpr const char* kFileName = "vortrel.lock";

    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process (or another lock in this one) holds the folder.
    bool inUse() const { return inUse_; }
    // The lock file could not be made because the folder is read-only: no save can be written
    // there either, so a game may play on it unlocked. Any other failure (a folder or a link in
    // the lock's place) leaves two games free to overwrite each other's progress.
    bool readOnly() const { return readOnly_; }
    // Why the lock is not held, in one line; empty when it is.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    bool readOnly_ = false;
    std::string problem_;
};

}  // namespace vt
