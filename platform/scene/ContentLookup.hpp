#pragma once
// Finds the content folder of a program that may have been moved or installed: the folder named
// on the command line, else beside the program, else the build tree's, else the installed one.
#include <string>
#include <vector>

namespace vt {

struct ContentPlaces {
    std::string given;      // --content DIR; when set, nothing else is tried
    std::string exeDir;     // folder of the running program; empty when unknown
    std::string buildTree;  // the content a build run in place reads
    std::string installed;  // the system's data folder for the game
};

struct ContentFound {
    std::string dir;    // empty: none found
    std::string error;  // one line when none found
};

class ContentLookup {
public:
    // A folder holds content when its build list is there.
    static bool holdsContent(const std::string& dir);
    // Where to look, in order.
    static std::vector<std::string> candidates(const ContentPlaces& places);
    static ContentFound find(const ContentPlaces& places);
    // This program's places: its own folder from /proc/self/exe, the paths fixed at build time.
    static ContentPlaces forThisProgram(std::string given);
};

}  // namespace vt
