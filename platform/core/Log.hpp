#pragma once
// One line per event. Tests capture the lines; the program writes them to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Debug lines are for lines written every frame: off unless asked for, so a player's log is not
// flooded.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void debug(std::string_view line) {
        if (debugEnabled()) write(LogLevel::Debug, line);
    }
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);
    // The line with every byte that is not printable UTF-8 written as \xNN (tab is kept).
    static std::string printable(std::string_view line);
    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink setSink(Sink sink);
    static void setQuiet(bool quiet);  // the default sink drops info lines
    // The lowest level the default sink writes; Debug also lets debug lines be written at all.
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    // Test before building a debug line, so a line of every frame costs nothing while off.
    static bool debugEnabled();
    // "debug", "info", "warning" or "error"; false for any other name.
    static bool levelNamed(std::string_view name, LogLevel& out);
};

// Captures every line while alive; restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace vt
