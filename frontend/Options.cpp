/*
 * Turns the argument list into an Options struct in one walk from left to right. An option that
 * takes a value uses up the next argument; numbers go through parseNumber, then a range check
 * where one applies, and the first bad argument ends the walk with a message in error. Rules that
 * span several options wait until the walk is over, so the order of the arguments does not matter
 * to them.
 */
#include "Options.hpp"

#include <cmath>
#include <optional>

#include "ParseNumber.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"

namespace frontend {

// One long literal, joined from the pieces. The ranges and defaults in it are typed by hand, so a
// change to kMaxSeconds, kMaxFrames or a default in Options has to be repeated here.
const char* usageText() {
    return "usage: vortrel [options]\n"
           "  (no options)           start the game in a window\n"
           "  --headless             run without a window, at a fixed frame step\n"
           "  --data-dir DIR         keep the save file and analytics in DIR\n"
           "  --content DIR          read the game's content from DIR (default: beside the program,\n"
           "                         then the installed data folder)\n"
           "  --seed N               seed of the random generator (1)\n"
           "  --dt S                 headless frame step in seconds, 0.0001-1 (1/60)\n"
           "  --level N              play level N (0-19) straight away\n"
           "  --vehicle V            with vehicle V (0-10)\n"
           "  --bot                  a bot drives\n"
           "  --input FILE           replay an input script\n"
           "  --record FILE          write the run's replay to FILE when it ends\n"
           "  --replay FILE          play a replay (a window, or --headless), then check it ends as recorded\n"
           "  --hash-every-frame FILE  headless: write the state hash after every frame\n"
           "  --max-seconds S        headless: stop after S unscaled seconds, at most 86400 (600)\n"
           "  --scene NAME --frames N  headless: run a scene for N frames (at most 10^8), print ms a frame\n"
           "  --screenshot FILE.png --frames N  render N frames and write a PNG\n"
           "  --fullscreen, --size WxH, --no-vsync   window settings\n"
           "  --fps-cap N            window: at most N frames a second, 0 for no cap (the display's rate)\n"
           "  --consent ask|analytics=yes|no,ads=yes|no  record analytics events and show ads this\n"
           "                         run or not, the stored choice left as it is; ask: the player's own\n"
           "                         choice, asked on the first start (headless default: both yes)\n"
           "  --log-level debug|info|warning|error  the lowest kind of log line written (window: info,\n"
           "                         headless: warning); debug adds the lines written every frame\n"
           "exit status: 0 done; 1 a scene did not load or the progress was not saved;\n"
           "  2 bad options, no content found, input script or replay (damaged, from another build, or it\n"
           "  ended otherwise);\n"
           "  3 the data folder is in use by another running game\n"
           "vortrel report [DATA_DIR] [--png FILE]\n"
           "  the runs of each level in DATA_DIR/analytics.jsonl (the data folder when not given) as a\n"
           "  table: started, completed, failed, paused, time used, time-bonus bands; --png FILE also\n"
           "  draws them as a chart; exit 1 when there is no log to read or the chart is not written\n";
}

namespace {
// Takes "ask", or both answers in either order. Writes to o only once the whole text has passed,
// so a false return leaves o as it was.
bool parseConsent(const std::string& v, Options& o) {
    if (v == "ask") {
        o.consent = ConsentFlag::Ask;
        return true;
    }
    // Unset means not named yet, which is different from "no": that is how a repeat and a missing
    // half are both noticed.
    std::optional<bool> analytics, ads;
    std::size_t start = 0;
    // The bound is <= so that a trailing comma is refused. In "analytics=yes,ads=no," the last
    // comma is at 20, start becomes 21, the size, and the empty item there has no '='. An empty v
    // fails the same way.
    while (start <= v.size()) {
        const std::size_t comma = v.find(',', start);
        const std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return false;
        const std::string name = item.substr(0, eq), answer = item.substr(eq + 1);
        if (answer != "yes" && answer != "no") return false;
        if (name != "analytics" && name != "ads") return false;
        std::optional<bool>& slot = name == "analytics" ? analytics : ads;
        if (slot) return false;  // said twice: which one is meant?
        slot = answer == "yes";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Half a choice would leave the other to a default the player never saw.
    if (!analytics || !ads) return false;
    o.consent = ConsentFlag::Given;
    o.consentAnalytics = *analytics;
    o.consentAds = *ads;
    return true;
}
}  // namespace

// error must come in empty, because the number branches keep a text already in it. On false, o
// holds whatever was read before the bad argument. An option given twice keeps its last value.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: "--scene --bot" names a scene "--bot"
        // and turns no bot on. Moving i here keeps the loop from reading the value as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--bot") o.bot = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--no-vsync") o.noVsync = true;
        else if (a == "--data-dir") {
            // In the returns of this function the comma operator first assigns the message, then
            // yields the false that is returned.
            if (!value(o.dataDir)) return false;
            // An empty value would quietly mean the player's own save folder.
            if (o.dataDir.empty()) return error = "--data-dir takes a folder, not an empty string", false;
        }
        else if (a == "--content") {
            if (!value(o.contentDir)) return false;
            if (o.contentDir.empty()) return error = "--content takes a folder, not an empty string", false;
        }
        else if (a == "--input") { if (!value(o.inputFile)) return false; }
        else if (a == "--record") { if (!value(o.recordFile)) return false; }
        else if (a == "--replay") { if (!value(o.replayFile)) return false; }
        else if (a == "--hash-every-frame") { if (!value(o.hashFile)) return false; }
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--log-level") {
            // Only receives the result of the check; what is kept is the name, in o.logLevel.
            vt::LogLevel level;
            if (!value(o.logLevel)) return false;
            if (!vt::Log::levelNamed(o.logLevel, level))
                return error = "--log-level takes debug, info, warning or error", false;
        }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--seed") {
            // value() has already set error when the argument is missing, so the message here is
            // used only when there was a value and it did not parse.
            if (!value(v) || !parseNumber(v, o.seed)) return error = error.empty() ? "--seed takes a whole number" : error, false;
        } else if (a == "--dt") {
            // Below 1e-4 a run of minutes takes millions of frames; above 1 s physics breaks up.
            if (!value(v) || !parseNumber(v, o.dt) || !(o.dt >= kMinDt && o.dt <= kMaxDt))
                return error = error.empty() ? "--dt takes seconds from 0.0001 to 1" : error, false;
        } else if (a == "--max-seconds") {
            // Written as !(x > 0) so that a NaN, which compares false with everything, is refused
            // as well. The upper bound itself is allowed: 86400 passes.
            if (!value(v) || !parseNumber(v, o.maxSeconds) || !std::isfinite(o.maxSeconds) ||
                !(o.maxSeconds > 0) || o.maxSeconds > kMaxSeconds)
                return error = error.empty() ? "--max-seconds takes seconds above 0, at most 86400 (a day)" : error, false;
        } else if (a == "--level" || a == "--vehicle") {
            // Out of range is refused rather than clamped: a run must play what was asked for.
            const bool level = a == "--level";
            // The highest index, not the count: with 20 levels the last one accepted is 19.
            const int last = (level ? game::kLevelCount : game::kVehicleCount) - 1;
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > last)
                return error = error.empty() ? a + " takes a whole number from 0 to " + std::to_string(last) : error, false;
            (level ? o.level : o.vehicle) = n;
        } else if (a == "--frames") {
            // Read into a local first, so o.frames stays unset unless the number is in range.
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > kMaxFrames)
                return error = error.empty() ? "--frames takes a whole number from 1 to 100000000" : error, false;
            o.frames = n;
        } else if (a == "--fps-cap") {
            // fpsCap is filled only when the option is given, so an explicit 0 (no cap) can be
            // told from no option at all.
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > 1000)
                return error = error.empty() ? "--fps-cap takes frames a second from 0 (no cap) to 1000" : error, false;
            o.fpsCap = n;
        } else if (a == "--consent") {
            // A missing value gets the message below too, in place of the one value() set.
            if (!value(v) || !parseConsent(v, o)) {
                // Also undoes an earlier --consent on the same command line that was valid.
                o.consent = ConsentFlag::Default;
                return error = "--consent takes ask, or analytics=yes|no,ads=yes|no (both)", false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Split at the first 'x': "1280x720" gives 1280 and 720. In "1280x720x2" the height
            // part is "720x2", which is not wholly a number and is refused. Sizes under 320 by 200
            // get the same message.
            auto x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
                o.width < 320 || o.height < 200)
                return error = "--size takes WIDTHxHEIGHT", false;
        } else {
            // Bare words without dashes end up here as well, since there are no positional
            // arguments.
            error = "unknown option " + a;
            return false;
        }
    }
    // A replay plays what its file holds and nothing else.
    if (!o.replayFile.empty() && (o.level || o.vehicle || o.bot || !o.inputFile.empty() || !o.scene.empty() ||
                                  !o.recordFile.empty()))
        return error = "--replay takes no --level, --vehicle, --bot, --input, --scene or --record: the file holds the run", false;
    // An empty argument list comes straight here and leaves o as the caller passed it.
    return true;
}

}  // namespace frontend
