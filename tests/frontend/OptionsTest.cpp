// The command line refuses numbers that would make a run hang or never end, each with a line
// that names the option and its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Options.hpp"

namespace frontend {
namespace {

// Feeds argument lists to parseOptions and checks its verdict, its error text and the values it
// stores in Options. Most of the coverage sits in tables whose rows pair an input with the
// expected outcome, and the loops give each row fresh Options and a fresh error string so that no
// row sees what another left behind. A refusal has to name the option at fault, while in the main
// table an accepted line has to leave the error empty. The last test looks at the usage text
// instead of the parser.
struct Case {
    std::vector<std::string> args;
    bool accepted;
    const char* errorNames;  // a fragment of the error when refused
};

// Limits are tested in pairs, the last value inside and one just outside: --dt takes 0.0001 and 1
// but neither 0.00009 nor 1.0001, and --level takes 19 but not 20. The nan rows matter because nan
// compares false with both bounds, so a check for "too small or too large" would let it through.
// 2147483648 is one more than a signed 32-bit int holds, so a parser that wrapped or cut it down
// could mistake it for another number.
const Case kCases[] = {
    {{"--headless", "--dt", "0.0001"}, true, ""},
    {{"--headless", "--dt", "1"}, true, ""},
    {{"--headless", "--dt", "0.016"}, true, ""},
    {{"--headless", "--dt", "0.00009"}, false, "--dt"},
    {{"--headless", "--dt", "1e-300"}, false, "--dt"},
    {{"--headless", "--dt", "0"}, false, "--dt"},
    {{"--headless", "--dt", "1.0001"}, false, "--dt"},
    {{"--headless", "--dt", "nan"}, false, "--dt"},
    {{"--headless", "--dt", "inf"}, false, "--dt"},
    {{"--headless", "--max-seconds", "86400"}, true, ""},
    {{"--headless", "--max-seconds", "0.5"}, true, ""},
    {{"--headless", "--max-seconds", "86400.5"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "1e9"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "inf"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "infinity"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "nan"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "-nan"}, false, "--max-seconds"},
    {{"--headless", "--max-seconds", "0"}, false, "--max-seconds"},
    {{"--headless", "--scene", "Boot", "--frames", "100000000"}, true, ""},
    {{"--headless", "--scene", "Boot", "--frames", "100000001"}, false, "--frames"},
    {{"--headless", "--scene", "Boot", "--frames", "9223372036854775807"}, false, "--frames"},
    {{"--headless", "--scene", "Boot", "--frames", "0"}, false, "--frames"},
    {{"--fps-cap", "0"}, true, ""},
    {{"--fps-cap", "1000"}, true, ""},
    {{"--fps-cap", "-1"}, false, "--fps-cap"},
    {{"--fps-cap", "1001"}, false, "--fps-cap"},
    {{"--fps-cap", "sixty"}, false, "--fps-cap"},
    // Out-of-range levels and vehicles are refused, not clamped to one the player did not ask for.
    {{"--level", "0", "--vehicle", "0"}, true, ""},
    {{"--level", "19", "--vehicle", "10"}, true, ""},
    {{"--level", "20"}, false, "--level"},
    {{"--level", "999"}, false, "--level"},
    {{"--level", "-1"}, false, "--level"},
    {{"--level", "2147483648"}, false, "--level"},
    {{"--vehicle", "11"}, false, "--vehicle"},
    {{"--vehicle", "-1"}, false, "--vehicle"},
    {{"--level"}, false, "--level"},
    {{"--content", "/opt/vortrel/content"}, true, ""},
    {{"--content", ""}, false, "--content"},
    {{"--content"}, false, "--content"},
    // A replay holds its own run: nothing may choose another one beside it.
    {{"--headless", "--replay", "a.replay"}, true, ""},
    {{"--replay", "a.replay", "--fps-cap", "0", "--size", "800x600"}, true, ""},
    {{"--headless", "--replay", "a.replay", "--level", "2"}, false, "--replay"},
    {{"--headless", "--vehicle", "1", "--replay", "a.replay"}, false, "--replay"},
    {{"--headless", "--replay", "a.replay", "--bot"}, false, "--replay"},
    {{"--headless", "--replay", "a.replay", "--input", "s.script"}, false, "--replay"},
    {{"--headless", "--replay", "a.replay", "--scene", "Boot"}, false, "--replay"},
    {{"--headless", "--replay", "a.replay", "--record", "b.replay"}, false, "--replay"},
    {{"--headless", "--replay"}, false, "--replay"},
    {{"--headless", "--record"}, false, "--record"},
    {{"--headless", "--log-level", "debug"}, true, ""},
    {{"--log-level", "error"}, true, ""},
    {{"--log-level", "verbose"}, false, "--log-level"},
    {{"--log-level", "DEBUG"}, false, "--log-level"},
    {{"--log-level"}, false, "--log-level"},
};

TEST(Options, numbersThatWouldNeverEndARunAreRefusedWithALineNamingTheOption) {
    for (const Case& c : kCases) {
        std::string joined;
        // The joined line is there for SCOPED_TRACE, which adds it to any failure in this round so
        // that the row can be found.
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        Options o;
        std::string error;
        EXPECT_EQ(parseOptions(c.args, o, error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_TRUE(error.empty()) << error;
        } else {
            // A fragment is matched instead of the full message, so the wording can change as long
            // as the option is still named.
            EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
            // The message has to fit on one line, so even a line break at its end fails.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

// Uses edge values that the table above accepts, to show that a value on the limit is stored and
// not nudged inwards.
TEST(Options, anAcceptedValueIsKeptAsGiven) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--dt", "0.0001", "--max-seconds", "86400", "--frames", "100000000"}, o, error));
    // Compared exactly on purpose: 0.0001 has no exact binary form, so a value that had passed
    // through float would no longer equal this double.
    EXPECT_EQ(o.dt, 0.0001);
    EXPECT_EQ(o.maxSeconds, 86400);
    EXPECT_EQ(o.frames, 100000000L);
}

// The flag tells the outcomes apart: Ask for a request to be asked, Given for two explicit
// answers, Default when the option was refused.
TEST(Options, consentIsAskOrBothAnswersAndAnythingElseIsRefused) {
    struct ConsentCase {
        const char* value;
        bool accepted;
        ConsentFlag flag;
        // Compared just for rows with ConsentFlag::Given; in the others these two are fillers.
        bool analytics, ads;
    };
    // Both answers are needed, once each and in either order. The refused rows each break one part
    // of that: an answer missing, a name repeated, a value other than yes or no, an unknown name,
    // or a trailing comma.
    const ConsentCase cases[] = {
        {"ask", true, ConsentFlag::Ask, false, false},
        {"analytics=yes,ads=no", true, ConsentFlag::Given, true, false},
        {"ads=yes,analytics=no", true, ConsentFlag::Given, false, true},
        {"analytics=no,ads=no", true, ConsentFlag::Given, false, false},
        {"analytics=yes", false, ConsentFlag::Default, false, false},  // half a choice
        {"analytics=yes,analytics=no,ads=no", false, ConsentFlag::Default, false, false},
        {"analytics=maybe,ads=no", false, ConsentFlag::Default, false, false},
        {"tracking=yes,ads=no", false, ConsentFlag::Default, false, false},
        {"analytics=yes,ads=no,", false, ConsentFlag::Default, false, false},
        {"", false, ConsentFlag::Default, false, false},
        {"yes", false, ConsentFlag::Default, false, false},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.value);
        Options o;
        std::string error;
        EXPECT_EQ(parseOptions({"--consent", c.value}, o, error), c.accepted) << error;
        // Checked on refused rows too: a text whose first half is valid, such as
        // "analytics=yes,ads=no,", must leave the flag at Default and not at Given.
        EXPECT_EQ(o.consent, c.flag);
        // Compares two truth values, so it fails both when a refusal does not name the option and
        // when an accepted value leaves an error that does.
        EXPECT_EQ(error.find("--consent") != std::string::npos, !c.accepted) << error;
        if (c.flag != ConsentFlag::Given) continue;
        EXPECT_EQ(o.consentAnalytics, c.analytics);
        EXPECT_EQ(o.consentAds, c.ads);
    }
    // The option as the last argument, with no value after it, is a separate case from an empty
    // value and does not fit the table, which passes a value in each row.
    Options o;
    std::string error;
    EXPECT_FALSE(parseOptions({"--consent"}, o, error));
}

TEST(Options, theHelpListsTheReplayOptions) {
    const std::string help = usageText();
    // Each option is looked up together with its placeholder, so help that drops the FILE or DIR
    // argument fails as well.
    for (const char* option : {"--record FILE", "--replay FILE", "--content DIR"}) EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace frontend
