#pragma once
// Reads one line of analytics.jsonl: the event's name and the clock figures a level's end
// carries. Lines as the game writes them (flat, no escapes, plain ASCII) are read by a small
// scanner of their own; anything else goes through the full JSON parser, so both give the same
// answer on every line.
#include <optional>
#include <string>
#include <string_view>

namespace frontend::report {

struct LogEntry {
    std::string name;
    std::optional<long long> timeUsed;
    std::optional<long long> timeLimit;
};

enum class LineKind {
    Event,
    Blank,      // only whitespace
    Damaged,    // not a JSON object
    WrongType,  // an object, but no string "name", or a known member of the wrong type
};

class LineScanner {
public:
    LineKind scan(std::string_view line, LogEntry& out);

    // The quick path: nullopt when the line needs the full parser.
    static std::optional<LineKind> scanLean(std::string_view line, LogEntry& out);
    // The full parser on its own.
    static LineKind scanJson(std::string_view line, LogEntry& out);

    long long leanLines() const { return lean_; }
    long long jsonLines() const { return json_; }

private:
    long long lean_ = 0;
    long long json_ = 0;
};

}  // namespace frontend::report
