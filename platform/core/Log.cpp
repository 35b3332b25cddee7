#include "platform/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace vt {

namespace {
bool gQuiet = false;
std::mutex gMutex;  // the analytics check may log from another thread

void defaultSink(LogLevel level, std::string_view line) {
    if (gQuiet && level == LogLevel::Info) return;
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Log::Sink& sink() {
    static Log::Sink s = defaultSink;
    return s;
}
}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(gMutex);
    if (sink()) sink()(level, line);
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard lock(gMutex);
    Sink old = std::move(sink());
    sink() = s ? std::move(s) : Sink(defaultSink);
    return old;
}

void Log::setQuiet(bool quiet) { gQuiet = quiet; }

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t LogCapture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace vt
