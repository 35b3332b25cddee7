// The lean line scanner against the full JSON parser on lines the game writes and on lines it
// never would.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/report/LineScanner.hpp"
#include "platform/services/FileAnalytics.hpp"

namespace {

using frontend::report::LineKind;
using frontend::report::LineScanner;
using frontend::report::LogEntry;

// name, used and limit matter only for LineKind::Event. An empty used or limit means the member is
// absent from the line, which the tests keep apart from a 0.
struct LineCase {
    const char* what;
    std::string line;
    LineKind kind;
    std::string name = {};
    std::optional<long long> used = std::nullopt;
    std::optional<long long> limit = std::nullopt;
};

// Left without its closing brace, so that a case can add more members and then close the object
// itself.
const std::string kGame = R"({"time":"2026-12-24T10:00:00.000Z","channel":"app","name":"GAME_COMPLETE_LEVEL_3")";

TEST(LineScanner, agreesWithTheJsonParserOnTrickyLines) {
    // Damage outranks a wrong type: a line with "timeUsed":"x" that then breaks off is Damaged, so
    // the type verdict has to wait for the end of the line. A valid array or bare string is
    // Damaged too, since an entry must be an object. For the figures the spelling decides: 41.0
    // and 4e1 are whole numbers but of the wrong type, while -0 passes as 0. 18446744073709551615
    // is the largest unsigned 64-bit value and does not fit the signed field.
    const LineCase cases[] = {
        {"as written", kGame + R"(,"timeUsed":41,"timeLimit":90})", LineKind::Event, "GAME_COMPLETE_LEVEL_3", 41, 90},
        {"spaces everywhere", " { \"timeUsed\" : 41 ,\t\"name\" :\"A\" , \"timeLimit\": 0 } \r", LineKind::Event, "A", 41, 0},
        {"members in another order", R"({"timeLimit":90,"name":"B","channel":"engine","timeUsed":7})", LineKind::Event, "B", 7, 90},
        {"no time figures", R"({"name":"GAME_PAUSE_LEVEL_0"})", LineKind::Event, "GAME_PAUSE_LEVEL_0"},
        {"an escaped name", R"({"name":"GAME_\u0043OMPLETE_LEVEL_1","timeUsed":5})", LineKind::Event, "GAME_COMPLETE_LEVEL_1", 5},
        {"an escaped quote", R"({"name":"say \"hi\"\n"})", LineKind::Event, "say \"hi\"\n"},
        {"UTF-8 in another member", R"({"time":"2026 – é","name":"C"})", LineKind::Event, "C"},
        {"nested and literal members", R"({"x":{"name":1},"y":[1,{"a":null}],"z":true,"w":null,"v":-2.5e3,"name":"D"})", LineKind::Event, "D"},
        {"minus zero", R"({"name":"E","timeUsed":-0})", LineKind::Event, "E", 0},
        {"a 19-digit count", R"({"name":"F","timeUsed":1234567890123456789})", LineKind::Event, "F", 1234567890123456789LL},
        {"a repeated name: the last one", R"({"name":"first","name":"second"})", LineKind::Event, "second"},
        {"blank", " \t\r", LineKind::Blank},
        {"empty", "", LineKind::Blank},
        {"the time used as text", R"({"name":"G","timeUsed":"41"})", LineKind::WrongType},
        {"the time used with a fraction", R"({"name":"G","timeUsed":41.0})", LineKind::WrongType},
        {"the time used with an exponent", R"({"name":"G","timeUsed":4e1})", LineKind::WrongType},
        {"a negative limit", R"({"name":"G","timeLimit":-1})", LineKind::WrongType},
        {"a limit past any clock", R"({"name":"G","timeLimit":18446744073709551615})", LineKind::WrongType},
        {"a number for a name", R"({"name":3})", LineKind::WrongType},
        {"a number for the channel", R"({"channel":1,"name":"H"})", LineKind::WrongType},
        {"no name", R"({"time":"x"})", LineKind::WrongType},
        {"an empty object", "{}", LineKind::WrongType},
        {"an array", R"([{"name":"I"}])", LineKind::Damaged},
        {"a bare string", R"("name")", LineKind::Damaged},
        {"cut off", R"({"time":"2026-12-24T10:00:00.0)", LineKind::Damaged},
        {"cut off after a count", R"({"name":"J","timeUsed":4)", LineKind::Damaged},
        {"wrong type, then cut off", R"({"timeUsed":"x","name":"J")", LineKind::Damaged},
        {"text after the object", R"({"name":"K"} x)", LineKind::Damaged},
        {"two objects", R"({"name":"K"}{"name":"L"})", LineKind::Damaged},
        {"a trailing comma", R"({"name":"K",})", LineKind::Damaged},
        {"a leading zero", R"({"name":"K","timeUsed":041})", LineKind::Damaged},
        {"a bare minus", R"({"name":"K","timeUsed":-})", LineKind::Damaged},
        {"a raw tab in a string", "{\"name\":\"a\tb\"}", LineKind::Damaged},
        {"a byte that is not UTF-8", "{\"name\":\"a\xff\"}", LineKind::Damaged},
        {"single quotes", R"({'name':'K'})", LineKind::Damaged},
    };
    for (const LineCase& c : cases) {
        // Each reader fills an entry of its own, so a value one of them fails to set cannot be
        // hidden by another's result.
        LogEntry viaJson, viaScan, viaLean;
        const LineKind json = LineScanner::scanJson(c.line, viaJson);
        LineScanner scanner;
        const LineKind scanned = scanner.scan(c.line, viaScan);
        EXPECT_EQ(json, c.kind) << c.what;
        EXPECT_EQ(scanned, c.kind) << c.what;
        // For the other kinds only the verdict is compared; what the entry then holds is left
        // open.
        if (c.kind == LineKind::Event) {
            for (const LogEntry* e : {&viaJson, &viaScan}) {
                EXPECT_EQ(e->name, c.name) << c.what;
                EXPECT_EQ(e->timeUsed, c.used) << c.what;
                EXPECT_EQ(e->timeLimit, c.limit) << c.what;
            }
        }
        // Where the lean path answers at all, it answers as the parser does.
        if (const auto lean = LineScanner::scanLean(c.line, viaLean)) {
            EXPECT_EQ(*lean, json) << c.what;
            if (*lean == LineKind::Event) {
                EXPECT_EQ(viaLean.name, viaJson.name) << c.what;
                EXPECT_EQ(viaLean.timeUsed, viaJson.timeUsed) << c.what;
            }
        }
    }
}

TEST(LineScanner, readsTheGamesOwnLinesWithoutTheParser) {
    // Taken from the real writer instead of literals, so a change in how FileAnalytics formats a
    // line shows up here. The three events carry two figures, one and none.
    const vt::AnalyticsEvent events[] = {
        {vt::AnalyticsChannel::App, "GAME_COMPLETE_LEVEL_12", {{"timeUsed", 61}, {"timeLimit", 120}}},
        {vt::AnalyticsChannel::Engine, "LevelStarted_Carrer_Level_0", {{"timeLimit", 90}}},
        {vt::AnalyticsChannel::App, "GAME_QUIT_NO"},
    };
    for (const auto& event : events) {
        const std::string line = vt::FileAnalytics::line(event, 1798000000123LL);
        ASSERT_EQ(line.back(), '\n');
        LogEntry e;
        // Drops the newline the writer ends the line with. The view points into line, which
        // outlives the call.
        const auto lean = LineScanner::scanLean(std::string_view(line).substr(0, line.size() - 1), e);
        // Here declining is a failure: the game's plain lines must be handled on the lean path,
        // without falling back to the parser.
        ASSERT_TRUE(lean.has_value()) << line;
        EXPECT_EQ(*lean, LineKind::Event) << line;
        EXPECT_EQ(e.name, event.name);
        // The events above use no keys but timeUsed and timeLimit, so whatever is not the first is
        // checked as the second. A new key in the list would need its own case.
        for (const auto& [key, value] : event.values)
            EXPECT_EQ(key == "timeUsed" ? e.timeUsed : e.timeLimit, std::optional<long long>(value)) << line;
    }
    // A name the writer has to escape goes to the parser and comes back as it was sent.
    for (const std::string name : {"with \"quotes\"", "two\nlines", "tab\there", "caf\xc3\xa9"}) {
        // This line keeps its newline, which JSON treats as white space, so scan still sees one
        // whole object.
        const std::string line = vt::FileAnalytics::line({vt::AnalyticsChannel::App, name}, 0);
        LineScanner scanner;
        LogEntry e;
        EXPECT_EQ(scanner.scan(line, e), LineKind::Event) << line;
        EXPECT_EQ(e.name, name);
        // The scanner is new for each name, so a count of 1 shows that this very line went through
        // the parser.
        EXPECT_EQ(scanner.jsonLines(), 1) << line;
    }
}

}  // namespace
