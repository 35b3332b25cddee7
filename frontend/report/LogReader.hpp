#pragma once
// Feeds the lines of an analytics log to a level funnel, in pieces of a megabyte, and keeps count
// of the lines that could not be read. A line longer than a megabyte is damaged without being
// held whole: the game writes none that long.
#include <string>
#include <string_view>

#include "frontend/report/LevelFunnel.hpp"
#include "frontend/report/LineScanner.hpp"

namespace frontend::report {

struct ReadStats {
    long long lines = 0;
    long long events = 0;
    long long blank = 0;
    long long damaged = 0;
    long long wrongType = 0;
    long long noLevel = 0;      // a level's event for a level the game does not have
    long long cutOff = 0;       // a file's last line has no end and cannot be read: a write in progress
    long long firstBad = 0;     // 1-based line number within its file, 0 when none
    std::string firstBadFile;
    long long leanLines = 0;
    long long jsonLines = 0;

    long long bad() const { return damaged + wrongType + noLevel + cutOff; }
    // One line, empty when every line was read.
    std::string badLine() const;
};

class LogReader {
public:
    explicit LogReader(LevelFunnel& funnel) : funnel_(funnel) {}
    // False, with `error` set, when the file cannot be opened or read.
    bool readFile(const std::string& path, std::string& error);
    // Text of a whole log; `last` says the text ends where the file does.
    void readText(std::string_view text, const std::string& file = "");
    const ReadStats& stats() const { return stats_; }

private:
    void line(std::string_view text, bool last, const std::string& file, long long number);
    void bad(LineKind kind, bool last, const std::string& file, long long number);

    LevelFunnel& funnel_;
    LineScanner scanner_;
    LogEntry entry_;
    ReadStats stats_;
};

}  // namespace frontend::report
