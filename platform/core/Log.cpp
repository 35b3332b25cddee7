#include "platform/core/Log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vt {

namespace {
std::atomic<bool> gQuiet = false;  // set by the front end while other threads log
std::mutex gMutex;  // the analytics check may log from another thread

// Length of the printable UTF-8 sequence at s[i], or 0 when the byte there must be escaped:
// controls (tab aside), stray or missing continuation bytes, overlong forms, surrogates and
// anything past U+10FFFF.
std::size_t printableLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    if (c < 0x80) return (c >= 0x20 && c != 0x7f) || c == '\t' ? 1 : 0;
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xbf;  // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c == 0xe0) n = 3, lo = 0xa0;
    else if (c == 0xed) n = 3, hi = 0x9f;
    else if (c >= 0xe1 && c <= 0xef) n = 3;
    else if (c == 0xf0) n = 4, lo = 0x90;
    else if (c >= 0xf1 && c <= 0xf3) n = 4;
    else if (c == 0xf4) n = 4, hi = 0x8f;
    else return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    if (c == 0xc2 && byte(i + 1) <= 0x9f) return 0;  // C1 controls
    return n;
}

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

std::string Log::printable(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < line.size();) {
        if (const std::size_t n = printableLength(line, i)) {
            out.append(line, i, n);
            i += n;
            continue;
        }
        const auto c = static_cast<unsigned char>(line[i++]);
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void Log::write(LogLevel level, std::string_view line) {
    // Escaped before any sink sees it, so every log stays valid text whatever a file held.
    const std::string text = printable(line);
    std::lock_guard lock(gMutex);
    if (sink()) sink()(level, text);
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
