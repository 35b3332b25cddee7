/*
 * Replaces a file in one step: the bytes go to a new temporary file in the same folder, are forced
 * to disk, and a rename then puts them in the target's place. The target is untouched until that
 * rename, and a failure before it removes the temporary file again. Reads and writes go through
 * the given FileIo, while the check of what stands at the path asks the system directly.
 */
#include "platform/settings/ReplaceFile.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

std::string notAFile(const std::string& path) {
    struct stat st{};
    // lstat describes a link itself; stat would let a link to a regular file pass.
    if (::lstat(path.c_str(), &st) != 0) return {};  // nothing there (or nothing that can be seen)
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a device";
}

bool replaceFile(FileIo& io, const std::string& path, std::string_view bytes, std::string& error) {
    if (const std::string what = notAFile(path); !what.empty()) {
        error = "cannot write " + path + ": it is " + what + ", not a regular file";
        return false;
    }
    static std::atomic<unsigned> serial{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        fd = io.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        // O_EXCL fails on a name already taken, so a leftover file costs one attempt and the next
        // serial is tried.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* what, bool open) {
        // Built before the clean-up, since close and unlink may change errno.
        error = std::string("cannot ") + what + " " + path + ": " + std::strerror(errno);
        if (open) io.close(fd);
        io.unlink(temp);
        return false;
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const long n = io.write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            // A write of zero bytes sets no errno, and going on could loop forever.
            if (n == 0) errno = ENOSPC;
            return fail("write", true);
        }
        done += std::size_t(n);
    }
    if (io.fsync(fd) != 0) return fail("write", true);
    // Not closed again on failure: the descriptor number may already belong to another file.
    if (io.close(fd) != 0) return fail("write", false);
    // Looked at again: something may have been put there while the bytes were written.
    if (const std::string what = notAFile(path); !what.empty()) {
        error = "cannot write " + path + ": it is " + what + ", not a regular file";
        io.unlink(temp);
        return false;
    }
    if (io.rename(temp, path) != 0) return fail("write", false);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    io.fsyncDir(folder.empty() ? "." : folder);  // the file is whole either way; this keeps its name
    return true;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    PosixFileIo io;
    return replaceFile(io, path, bytes, error);
}

}  // namespace vt
