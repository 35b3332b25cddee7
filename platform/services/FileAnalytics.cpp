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

FileAnalytics::FileAnalytics(std::string dataDir) : dir_(std::move(dataDir)), path_(dir_ + "/analytics.jsonl") {}

FileAnalytics::~FileAnalytics() {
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
    // JSON escapes keep a name with a newline on one line; bytes that are not UTF-8 become U+FFFD.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void FileAnalytics::record(const AnalyticsEvent& event) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string text = line(event, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ssize_t written = -1;
    if (fd_ >= 0) {
        do written = ::write(fd_, text.data(), text.size());
        while (written < 0 && errno == EINTR);
    }
    if (written == ssize_t(text.size())) {
        failing_ = false;
        return;
    }
    if (!failing_) {
        Log::error("analytics: cannot write " + path_ + ": " +
                   (written >= 0 ? std::string("short write") : std::string(std::strerror(errno))) +
                   "; events are dropped until it works again");
    }
    failing_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;  // opened afresh for the next event
}

DependencyStatus FileAnalytics::checkDependencies() const {
    struct stat st{};
    if (::stat(dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DependencyStatus::UnavailableMissing;
    if (::access(dir_.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

}  // namespace vt
