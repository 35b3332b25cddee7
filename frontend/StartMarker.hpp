#pragma once
// The file "starting" in the data folder says a windowed start is under way. It is written
// before the window, the sound device and the first scene come up, and removed once the first
// frame of the first scene has been drawn (or the game ends before that without crashing). A
// start that finds it knows the last one never got that far, and plays safe.
#include <string>

namespace frontend {

class StartMarker {
public:
    static constexpr const char* kFileName = "starting";

    // Looks for a marker left behind. An empty folder: no marker is read or written.
    explicit StartMarker(const std::string& dataDir);

    // A marker was there when this start began.
    bool lastStartFailed() const { return found_; }
    // Writes the marker; a folder that refuses it is one log line, and the start goes on.
    void write();
    // Removes it, once; later calls do nothing.
    void clear();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool found_ = false;
    bool written_ = false;
};

}  // namespace frontend
