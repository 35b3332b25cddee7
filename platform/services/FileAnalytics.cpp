#include "platform/services/FileAnalytics.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.hpp"

namespace vt {

FileAnalytics::FileAnalytics(std::string dataDir, Limits limits)
    : dir_(std::move(dataDir)), path_(dir_ + "/analytics.jsonl"), limits_(limits) {
#ifndef VORTREL_ONE_THREAD
    writer_ = std::thread([this] { writerLoop(); });
#endif
}

FileAnalytics::~FileAnalytics() {
    endOfFrame();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    reportFailure();
    if (fd_ >= 0) ::close(fd_);
}

std::string FileAnalytics::line(const AnalyticsEvent& event, long long unixMillis) {
    const std::time_t secs = std::time_t(unixMillis / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char stamp[40];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", int(unixMillis % 1000));
    nlohmann::ordered_json j;
    j["time"] = stamp;
    j["channel"] = analyticsChannelName(event.channel);
    j["name"] = event.name;
    // After the three fixed members, so a reader that wants only those finds them first.
    for (const auto& [key, value] : event.values)
        if (key != "time" && key != "channel" && key != "name") j[key] = value;
    // JSON escapes keep a name with a newline on one line; bytes that are not UTF-8 become U+FFFD.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void FileAnalytics::record(const AnalyticsEvent& event) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    held_.push_back(line(event, std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

void FileAnalytics::endOfFrame() {
    if (!held_.empty()) {
        {
            std::lock_guard lock(mutex_);
            for (std::string& l : held_) queue_.push_back(std::move(l));
        }
        held_.clear();
#ifdef VORTREL_ONE_THREAD
        // One thread (the browser): the lines go out at the end of the frame that made them.
        std::unique_lock lock(mutex_);
        writeQueued(lock);
#else
        wake_.notify_one();
#endif
    }
    reportFailure();
}

void FileAnalytics::waitWritten() {
    endOfFrame();
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    reportFailure();
}

void FileAnalytics::reportFailure() {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text.swap(failure_);
    }
    if (!text.empty()) Log::error(text);
}

void FileAnalytics::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopped, and everything is out
        writeQueued(lock);
    }
}

void FileAnalytics::writeQueued(std::unique_lock<std::mutex>& lock) {
    while (!queue_.empty()) {
        std::string text = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        std::string why;
        const bool ok = append(text, why);
        lock.lock();
        writing_ = false;
        if (ok) {
            failing_ = false;
        } else if (!failing_) {
            failing_ = true;
            failure_ = "analytics: cannot write " + path_ + ": " + why + "; events are dropped until it works again";
        }
        if (queue_.empty()) idle_.notify_all();
    }
}

bool FileAnalytics::openLog(std::string& why) {
    // No link is followed and nothing waits: a FIFO without a reader fails at once (ENXIO).
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) {
        why = errno == ELOOP ? std::string("it is a symbolic link") : std::string(std::strerror(errno));
        return false;
    }
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = std::size_t(st.st_size);
    return true;
}

bool FileAnalytics::rotate(std::string& why) {
    ::close(fd_);
    fd_ = -1;
    auto name = [this](int k) { return k == 0 ? path_ : path_ + "." + std::to_string(k); };
    if (limits_.keptFiles < 1) {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return why = std::strerror(errno), false;
        return true;
    }
    // rename() moves a link itself, never what it points to.
    for (int k = limits_.keptFiles - 1; k >= 0; --k) {
        if (::rename(name(k).c_str(), name(k + 1).c_str()) != 0 && errno != ENOENT) {
            why = "cannot move " + name(k) + " aside: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool FileAnalytics::append(const std::string& text, std::string& why) {
    if (fd_ < 0 && !openLog(why)) return false;
    if (size_ > 0 && size_ + text.size() > limits_.maxBytes && !(rotate(why) && openLog(why))) return false;
    ssize_t written = -1;
    do written = ::write(fd_, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    if (written == ssize_t(text.size())) {
        size_ += text.size();
        return true;
    }
    // EFBIG past the file-size limit, ENOSPC on a full disk, or a part of the line: the part is
    // cut off again so every line in the log stays whole.
    why = written >= 0 ? std::string("short write") : std::string(std::strerror(errno));
    if (written > 0 && ::ftruncate(fd_, off_t(size_)) != 0) why += ", and a part of a line is left";
    ::close(fd_);
    fd_ = -1;  // opened afresh for the next event
    return false;
}

DependencyStatus FileAnalytics::checkDependencies() const {
    struct stat st{};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DependencyStatus::UnavailableMissing;
    if (::access(dir_.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

}  // namespace vt
