#pragma once
// The command line of the `vortrel` program.
#include <optional>
#include <string>
#include <vector>

namespace frontend {

// Bounds of the numbers that would otherwise make a run that never ends.
inline constexpr double kMinDt = 1e-4;
inline constexpr double kMaxDt = 1;
inline constexpr double kMaxSeconds = 86400;  // a day
inline constexpr long kMaxFrames = 100'000'000;

// --consent: what analytics and ads may do this run.
enum class ConsentFlag {
    Default,  // headless runs allow both for the run; a window asks the player (the stored choice)
    Ask,      // the stored choice, or the consent screen on a fresh save
    Given,    // consentAnalytics / consentAds for this run; the stored choice stays as it is
};

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;            // empty: the user data folder
    std::string contentDir;         // --content: empty means look beside the program, then installed
    std::uint64_t seed = 1;
    double dt = 1.0 / 60.0;         // headless frame step
    std::optional<int> level;       // stored as "SelectedTask", then the gameplay scene loads
    std::optional<int> vehicle;     // stored as "SelectedBus"
    bool bot = false;
    std::string inputFile;
    std::string recordFile;         // the run's replay, written when it ends
    std::string replayFile;         // play a replay instead
    std::string hashFile;           // headless level run: the state hash after every frame
    double maxSeconds = 600;        // unscaled seconds, so a paused game still ends
    std::string scene;              // run any scene of the build list
    std::optional<long> frames;
    std::string screenshot;         // desktop: render N frames and write a PNG
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool noVsync = false;
    std::optional<int> fpsCap;      // desktop frames a second; 0 lifts the cap (the display's rate)
    std::string logLevel;           // --log-level: debug, info, warning or error; empty: the default
    ConsentFlag consent = ConsentFlag::Default;
    bool consentAnalytics = false, consentAds = false;
};

// Fills `out`; returns false with a message for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace frontend
