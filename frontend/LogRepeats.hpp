#pragma once
// Keeps a console readable: a line written every frame (a distance, a fade's alpha) would bury
// everything else. Lines of one shape, the same words with other numbers, pass a few times; then
// one note says they are off, and the rest are dropped.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace frontend {

class LogRepeats {
public:
    explicit LogRepeats(std::size_t shown = 3) : shown_(shown) {}

    // What to write for this line: the line itself, the line and the note that lines like it
    // are off from here, or nothing (empty).
    std::string pass(std::string_view line);
    // The line with each run of digits (and a decimal point or sign inside it) as one '#'.
    static std::string shape(std::string_view line);

private:
    std::size_t shown_;
    std::unordered_map<std::string, std::size_t> seen_;
};

}  // namespace frontend
