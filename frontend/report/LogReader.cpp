/*
 * Splits a log into lines, has them scanned, and passes the events to the funnel while counting
 * the lines it cannot use. readFile() goes through a file piece by piece and readText() through
 * text in memory; both number the lines and hand them to line(), which sends unreadable ones to
 * bad(). Funnel, scanner and counts outlast a call, so several files add up, while line numbers
 * start again at 1 in each.
 */
#include "frontend/report/LogReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace frontend::report {

// With 2 damaged and 1 noLevel among 50 lines this reads "skipped 3 bad lines of 50: 2 damaged
// JSON, 1 of a level the game does not have", then where the first one was.
std::string ReadStats::badLine() const {
    if (bad() == 0) return {};
    std::string s = "skipped " + std::to_string(bad()) + " bad line" + (bad() == 1 ? "" : "s") + " of " +
                    std::to_string(lines) + ":";
    const char* sep = " ";
    auto part = [&](long long n, const char* what) {
        if (n == 0) return;
        s += sep + std::to_string(n) + " " + what;
        sep = ", ";
    };
    part(damaged, "damaged JSON");
    part(wrongType, "with a member of the wrong type");
    part(noLevel, "of a level the game does not have");
    if (cutOff == 1) s += std::string(sep) + "the last line cut off";
    if (cutOff > 1) s += std::string(sep) + std::to_string(cutOff) + " cut off at a file's end";
    s += " (first: line " + std::to_string(firstBad) + (firstBadFile.empty() ? "" : " of " + firstBadFile) + ")";
    return s;
}

void LogReader::line(std::string_view text, bool last, const std::string& file, long long number) {
    ++stats_.lines;
    const LineKind kind = scanner_.scan(text, entry_);
    // The scanner keeps running totals itself, so they are copied here, not added.
    stats_.leanLines = scanner_.leanLines();
    stats_.jsonLines = scanner_.jsonLines();
    if (kind == LineKind::Event) {
        if (funnel_.add(entry_)) {
            ++stats_.events;
            return;
        }
        ++stats_.noLevel;
        if (stats_.firstBad == 0) {
            stats_.firstBad = number;
            stats_.firstBadFile = file;
        }
        return;
    }
    if (kind == LineKind::Blank) {
        ++stats_.blank;
        return;
    }
    bad(kind, last, file, number);
}

void LogReader::bad(LineKind kind, bool last, const std::string& file, long long number) {
    // An unreadable line without a newline counts as cut off whatever its kind, and under that
    // heading alone, so the sum in ReadStats::bad() takes it once.
    if (last) ++stats_.cutOff;
    else if (kind == LineKind::Damaged) ++stats_.damaged;
    else ++stats_.wrongType;
    if (stats_.firstBad == 0) {
        stats_.firstBad = number;
        stats_.firstBadFile = file;
    }
}

void LogReader::readText(std::string_view text, const std::string& file) {
    long long number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            line(text, true, file, ++number);
            return;
        }
        line(text.substr(0, end), false, file, ++number);
        text.remove_prefix(end + 1);
    }
}

bool LogReader::readFile(const std::string& path, std::string& error) {
    // A FIFO in the log's place would block the open, a folder reads as nothing, and a link
    // would read a log that is not this folder's, as the game never writes through one either.
    // Non-blocking and unfollowed, then looked at through the descriptor itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st{};
        // ELOOP can also come from a loop of links among the parent folders, so lstat checks that
        // the last part of the path is itself a link. It may overwrite errno, hence the copy in
        // err.
        if (err == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            error = path + " is a symbolic link; the report reads no log through one";
        else
            error = err == ENOENT ? path + " does not exist" : "cannot open " + path + ": " + std::strerror(err);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    // Once fdopen succeeds the stream owns the descriptor and fclose closes both; when it fails
    // the descriptor is still open and has to be closed by hand.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(::fdopen(fd, "rb"), std::fclose);
    if (!f) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    constexpr std::size_t kPiece = 1u << 20;
    std::vector<char> buf(kPiece);
    std::string carry;  // a line that runs over the end of a piece
    bool overlong = false;  // the line being read is past kPiece: dropped up to its end
    long long number = 0;
    for (;;) {
        const std::size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        if (n == 0) break;
        std::string_view piece(buf.data(), n);
        for (;;) {
            const std::size_t end = piece.find('\n');
            if (end == std::string_view::npos) {
                // The rest of the piece has no newline yet and waits in carry for the next one.
                // Past kPiece the text is let go, and later pieces of the same line are not stored
                // at all.
                if (!overlong) carry.append(piece);
                if (carry.size() > kPiece) {
                    overlong = true;
                    carry.clear();
                }
                break;
            }
            if (overlong) {
                // The newline ends a line whose text was dropped. It goes to bad() without passing
                // through line(), so it is counted and numbered here.
                ++stats_.lines;
                bad(LineKind::Damaged, false, path, ++number);
                overlong = false;
            } else if (carry.empty()) {
                line(piece.substr(0, end), false, path, ++number);
            } else {
                carry.append(piece.substr(0, end));
                line(carry, false, path, ++number);
                carry.clear();
            }
            piece.remove_prefix(end + 1);
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart. Lines read
    // before an error stay counted.
    if (std::ferror(f.get())) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (overlong) {
        ++stats_.lines;
        bad(LineKind::Damaged, true, path, ++number);
    } else if (!carry.empty()) {
        // A last line without a newline is still scanned: if it is whole it counts as an event,
        // and only an unreadable one as cut off.
        line(carry, true, path, ++number);
    }
    return true;
}

}  // namespace frontend::report
