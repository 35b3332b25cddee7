// The level funnel from small logs: what counts as a start, an end and a pause of which level, the
// time used and the time-bonus bands, and the lines that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "frontend/report/FunnelTable.hpp"
#include "frontend/report/LevelFunnel.hpp"
#include "frontend/report/LogReader.hpp"

namespace {

using namespace frontend::report;

using Row = std::vector<std::string>;

// Feeds short logs of JSON lines to a LogReader, which passes the events it can read to the
// LevelFunnel it was given and counts the lines it cannot. The funnel keeps its rows after the
// reader is gone, so many tests use a temporary reader and then look at the rows, the total or the
// printed table. Tables are split into cells wherever two or more spaces meet, which keeps the
// tests free of column widths while "mean time" stays one cell. Levels count from 0 in the log and
// from 1 in the table.
std::vector<Row> cellsOf(const std::string& table) {
    std::vector<Row> rows;
    std::size_t at = 0;
    while (at < table.size()) {
        const std::size_t nl = table.find('\n', at);
        const std::string line = table.substr(at, nl - at);
        // A last line without a line break still makes a row: the oversized length given to substr
        // is cut at the end of the text, and the position then moves there to end the loop.
        at = nl == std::string::npos ? table.size() : nl + 1;
        Row row;
        std::size_t i = line.find_first_not_of(' ');
        while (i != std::string::npos) {
            const std::size_t gap = line.find("  ", i);
            row.push_back(line.substr(i, gap == std::string::npos ? std::string::npos : gap - i));
            i = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
        }
        rows.push_back(row);
    }
    return rows;
}

// An event with a name and no figures. The line break is included, so calls can be joined with +
// into a log, and a raw text added without one stands for a line still being written.
std::string ev(const std::string& name) { return R"({"channel":"app","name":")" + name + "\"}\n"; }
// An event with its figures: end("X", 60, 100) gives {"name":"X","timeUsed":60,"timeLimit":100}
// and a line break.
std::string end(const std::string& name, int used, int limit) {
    return R"({"name":")" + name + R"(","timeUsed":)" + std::to_string(used) + R"(,"timeLimit":)" +
           std::to_string(limit) + "}\n";
}

// The cases fill this by position, so the order of the members matters: {1, 1, 0, 0, 60.0, 60, {1,
// 0, 0}} is one start, one completion, a mean and a best of 60, and one completion in the first
// band.
struct Expected {
    long long started, completed, failed, paused;
    // Empty when no completion carried a time, which is different from a time of 0.
    std::optional<double> mean;
    std::optional<long long> best;
    std::vector<long long> inBand;  // empty: none banded
};

struct FunnelCase {
    const char* what;
    std::string log;
    // The one level the log may produce a row for; the test also fails if a second row appears.
    int level;
    Expected want;
};

TEST(LevelFunnel, bandsAreTheCompletionPanelsTimeBonus) {
    const auto& b = LevelFunnel::bands();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].bonus, 200);
    EXPECT_EQ(b[0].fromPercent, 0);
    EXPECT_EQ(b[0].toPercent, 79);
    EXPECT_EQ(b[1].bonus, 150);
    EXPECT_EQ(b[1].fromPercent, 80);
    EXPECT_EQ(b[1].toPercent, 89);
    EXPECT_EQ(b[2].bonus, 100);
    EXPECT_EQ(b[2].fromPercent, 90);
    // -1 means the band has no upper end; the table prints it as "90%+".
    EXPECT_EQ(b[2].toPercent, -1);
    // The panel rounds the share down: 79.9% is still the best band; a limit of 0 pays the best.
    EXPECT_EQ(LevelFunnel::bandOf(799, 1000), 0u);
    // A band includes its lower edge: exactly 80 percent already falls in the second one.
    EXPECT_EQ(LevelFunnel::bandOf(80, 100), 1u);
    EXPECT_EQ(LevelFunnel::bandOf(100, 100), 2u);
    EXPECT_EQ(LevelFunnel::bandOf(5, 0), 0u);
}

TEST(LevelFunnel, countsEachLevelsRuns) {
    // In the case with every band, the shares 79, 80, 89 and 90 percent land as 1, 2 and 1, and
    // the mean is 338 / 4 = 84.5. Completions without a time still count as completed but stay out
    // of the mean, which is why two completions give 30.0. A failed run adds no time even when it
    // logs one. In "My_Level_Mode_Level_7" the number follows the last "_Level_", and the mode
    // before it may be empty.
    const FunnelCase cases[] = {
        {"a run completed", ev("LevelStarted_Carrer_Level_0") + end("GAME_COMPLETE_LEVEL_0", 60, 100), 0,
         {1, 1, 0, 0, 60.0, 60, {1, 0, 0}}},
        {"pauses count, resumes do not",
         ev("LevelStarted_Free_Level_4") + ev("GAME_PAUSE_LEVEL_4") + ev("GAME_RESUME_LEVEL_4") + ev("GAME_PAUSE_LEVEL_4") +
             end("GAME_FAIL_LEVEL_4", 91, 90),
         4, {1, 0, 1, 2, std::nullopt, std::nullopt, {}}},
        {"completions in every band",
         end("GAME_COMPLETE_LEVEL_2", 79, 100) + end("GAME_COMPLETE_LEVEL_2", 80, 100) +
             end("GAME_COMPLETE_LEVEL_2", 89, 100) + end("GAME_COMPLETE_LEVEL_2", 90, 100),
         2, {0, 4, 0, 0, 84.5, 79, {1, 2, 1}}},
        {"a completion of an older build has no figures",
         ev("GAME_COMPLETE_LEVEL_1") + end("GAME_COMPLETE_LEVEL_1", 30, 60), 1, {0, 2, 0, 0, 30.0, 30, {1, 0, 0}}},
        {"the time used without a limit is timed but not banded",
         R"({"name":"GAME_COMPLETE_LEVEL_1","timeUsed":12})" "\n", 1, {0, 1, 0, 0, 12.0, 12, {}}},
        {"a mode with _Level_ in it", ev("LevelStarted_My_Level_Mode_Level_7"), 7, {1, 0, 0, 0, {}, {}, {}}},
        {"no mode", ev("LevelStarted__Level_3"), 3, {1, 0, 0, 0, {}, {}, {}}},
    };
    for (const FunnelCase& c : cases) {
        LevelFunnel funnel;
        LogReader(funnel).readText(c.log);
        ASSERT_EQ(funnel.levels().size(), 1u) << c.what;
        const auto it = funnel.levels().find(c.level);
        ASSERT_NE(it, funnel.levels().end()) << c.what;
        const LevelRow& r = it->second;
        EXPECT_EQ(r.started, c.want.started) << c.what;
        EXPECT_EQ(r.completed, c.want.completed) << c.what;
        EXPECT_EQ(r.failed, c.want.failed) << c.what;
        EXPECT_EQ(r.paused, c.want.paused) << c.what;
        EXPECT_EQ(r.meanTime(), c.want.mean) << c.what;
        EXPECT_EQ(r.bestTime, c.want.best) << c.what;
        // With nothing banded there is no share to work out, so bandShare gives no value instead
        // of dividing by zero.
        if (c.want.inBand.empty()) {
            EXPECT_EQ(r.bandedCompletions, 0) << c.what;
            EXPECT_FALSE(r.bandShare(0)) << c.what;
        } else {
            EXPECT_EQ(r.inBand, c.want.inBand) << c.what;
        }
    }
}

TEST(LevelFunnel, namesThatAreNoLevelsStepAreLeftOut) {
    LevelFunnel funnel;
    LogReader reader(funnel);
    // These come close to a level's step but do not match: "LevelStarted_Level_2" lacks the
    // underscore that closes the mode, and "XGAME_PAUSE_LEVEL_3" has the right text in the wrong
    // place. They are readable events all the same, so they count as events and not as bad lines.
    reader.readText(ev("GAME_HOME_LEVEL_0") + ev("GAME_NEXT_LEVEL_1") + ev("LevelComplete_Carrer_Level_0") +
                    ev("LevelStarted_Level_2") + ev("XGAME_PAUSE_LEVEL_3") + ev("VORTREL_SELECT_2"));
    EXPECT_TRUE(funnel.levels().empty());
    EXPECT_EQ(funnel.otherEvents(), 6);
    EXPECT_EQ(reader.stats().events, 6);
    EXPECT_EQ(reader.stats().bad(), 0);
}

// A level's step for a level the game does not have fits no row: it is a skipped line, said in
// the count at the end, not an event passed over in silence.
TEST(LevelFunnel, aLevelStepOfALevelTheGameDoesNotHaveIsASkippedLine) {
    LevelFunnel funnel;
    LogReader reader(funnel);
    // Level 19 is the highest that gets a row, and 20 is the first refused. The number must be
    // plain digits to the end: nothing at all, a leading zero, a trailing letter and a minus sign
    // are refused as well.
    reader.readText(ev("LevelStarted_Carrer_Level_19") + ev("GAME_COMPLETE_LEVEL_") + ev("GAME_COMPLETE_LEVEL_01") +
                    ev("GAME_COMPLETE_LEVEL_1x") + ev("GAME_COMPLETE_LEVEL_-1") + ev("GAME_FAIL_LEVEL_99999") +
                    ev("GAME_COMPLETE_LEVEL_20") + ev("GAME_PAUSE_LEVEL_25") + ev("LevelStarted_Free_Level_20"));
    ASSERT_EQ(funnel.levels().size(), 1u);
    EXPECT_EQ(funnel.levels().begin()->first, 19);
    EXPECT_EQ(funnel.otherEvents(), 0);
    // The eight refused lines are not counted as events, so events and bad lines together make up
    // the nine lines.
    EXPECT_EQ(reader.stats().events, 1);
    EXPECT_EQ(reader.stats().noLevel, 8);
    EXPECT_EQ(reader.stats().bad(), 8);
    const std::string line = reader.stats().badLine();
    EXPECT_NE(line.find("skipped 8 bad lines of 9"), std::string::npos) << line;
    EXPECT_NE(line.find("8 of a level the game does not have"), std::string::npos) << line;
    EXPECT_NE(line.find("first: line 2"), std::string::npos) << line;
}

TEST(LevelFunnel, theTotalAndTheTableAddUpTheLevels) {
    LevelFunnel funnel;
    // The second level completes at 100 of 120, which is 83 percent and falls in the second band.
    // Its failed run at 120 must leave the times alone: the total mean is (50 + 100) / 2 = 75.
    LogReader(funnel).readText(ev("LevelStarted_Carrer_Level_0") + end("GAME_COMPLETE_LEVEL_0", 50, 100) +
                               ev("LevelStarted_Carrer_Level_1") + ev("LevelStarted_Carrer_Level_1") +
                               end("GAME_FAIL_LEVEL_1", 120, 120) + end("GAME_COMPLETE_LEVEL_1", 100, 120));
    const LevelRow t = funnel.total();
    EXPECT_EQ(t.started, 3);
    EXPECT_EQ(t.completed, 2);
    EXPECT_EQ(t.failed, 1);
    EXPECT_EQ(t.meanTime(), 75.0);
    EXPECT_EQ(t.bestTime, 50);
    EXPECT_EQ(t.inBand, (std::vector<long long>{1, 1, 0}));

    // Levels as the player numbers them, then the total; cells are two or more spaces apart.
    const auto rows = cellsOf(funnelTable(funnel));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{"level", "started", "completed", "failed", "paused", "mean time", "best time",
                            "+200 (0-79%)", "+150 (80-89%)", "+100 (90%+)"}));
    EXPECT_EQ(rows[1], (Row{"1", "1", "1", "0", "0", "50.0 s", "50 s", "100%", "0%", "0%"}));
    EXPECT_EQ(rows[2], (Row{"2", "2", "1", "1", "0", "100.0 s", "100 s", "0%", "100%", "0%"}));
    // Shares are taken of the completions that fell in a band, not of the starts: one of two gives
    // 50% in each of the first two bands, although three runs were started.
    EXPECT_EQ(rows[3], (Row{"all", "3", "2", "1", "0", "75.0 s", "50 s", "50%", "50%", "0%"}));
}

TEST(LevelFunnel, aLevelWithoutCompletionsShowsNoTimes) {
    LevelFunnel funnel;
    LogReader(funnel).readText(ev("LevelStarted_Carrer_Level_5"));
    const auto rows = cellsOf(funnelTable(funnel));
    ASSERT_EQ(rows.size(), 3u);
    // Level 5 of the log is printed as 6. Counts show 0, while times and shares without a value
    // show a dash, so "none" cannot be mistaken for zero seconds.
    EXPECT_EQ(rows[1], (Row{"6", "1", "0", "0", "0", "-", "-", "-", "-", "-"}));
}

TEST(LogReader, badLinesAreCountedInOneLineAndTheRestIsRead) {
    LevelFunnel funnel;
    LogReader reader(funnel);
    // Six lines: a start, damaged text, a time given as a string, a blank line, a pause, and a
    // last line that breaks off. The blank one is counted but is not bad, which leaves three bad
    // lines. The second argument is the name used in the message.
    reader.readText(ev("LevelStarted_Carrer_Level_0") + "not json\n" + R"({"name":"GAME_FAIL_LEVEL_0","timeUsed":"9"})" "\n" +
                        "\n" + ev("GAME_PAUSE_LEVEL_0") + R"({"time":"2026-12-24T1)",
                    "analytics.jsonl");
    const ReadStats& s = reader.stats();
    EXPECT_EQ(s.lines, 6);
    EXPECT_EQ(s.events, 2);
    EXPECT_EQ(s.blank, 1);
    EXPECT_EQ(s.damaged, 1);
    EXPECT_EQ(s.wrongType, 1);
    EXPECT_EQ(s.cutOff, 1);
    EXPECT_EQ(s.bad(), 3);
    EXPECT_EQ(s.badLine(),
              "skipped 3 bad lines of 6: 1 damaged JSON, 1 with a member of the wrong type, the last line cut off "
              "(first: line 2 of analytics.jsonl)");
    const LevelRow& r = funnel.levels().at(0);
    EXPECT_EQ(r.started, 1);
    EXPECT_EQ(r.paused, 1);
    EXPECT_EQ(r.failed, 0);  // its line was bad

    LevelFunnel clean;
    LogReader ok(clean);
    ok.readText(ev("GAME_PAUSE_LEVEL_0"));
    // Without bad lines the text is empty, so a caller can print it only when there is something
    // to say.
    EXPECT_EQ(ok.stats().badLine(), "");
}

TEST(LogReader, readsAFileInPiecesAndDropsAnOverlongLine) {
    const std::string path = ::testing::TempDir() + "report-pieces-" + std::to_string(::getpid()) + ".jsonl";
    std::string text;
    // Lines of uneven length, so many straddle the megabyte pieces.
    long long expected = 0;
    // Writes whole lines until the text passes 3 MiB, with expected counting them. The varying
    // digits of the time used change the line length, so piece borders fall at different places
    // within lines.
    for (int i = 0; text.size() < (3u << 20); ++i, ++expected)
        text += end("GAME_COMPLETE_LEVEL_" + std::to_string(i % 3), i % 97, 100 + i % 7);
    // This is well-formed JSON and is dropped for its length alone, counted as damaged. The two
    // pauses after it show that reading picks up again at the next line.
    text += R"({"name":")" + std::string(3u << 20, 'x') + "\"}\n";  // over a megabyte
    text += ev("GAME_PAUSE_LEVEL_0");
    text += R"({"name":"GAME_PAUSE_LEVEL_0"})";  // no newline at the end, and whole
    {
        // The stream lives in a block of its own so that it is closed, and its bytes are in the
        // file, before the reader opens it.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    LevelFunnel funnel;
    LogReader reader(funnel);
    std::string error;
    ASSERT_TRUE(reader.readFile(path, error)) << error;
    const ReadStats& s = reader.stats();
    EXPECT_EQ(s.events, expected + 2);
    EXPECT_EQ(s.damaged, 1);
    // Line numbers count from 1 and carry on across the pieces, so the overlong line comes right
    // after the expected ones.
    EXPECT_EQ(s.firstBad, expected + 1);
    EXPECT_EQ(funnel.total().completed, expected);
    EXPECT_EQ(funnel.levels().at(0).paused, 2);

    // The same text read at once gives the same funnel.
    LevelFunnel whole;
    LogReader(whole).readText(text);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(whole.levels().at(level).completed, funnel.levels().at(level).completed);
        EXPECT_EQ(whole.levels().at(level).inBand, funnel.levels().at(level).inBand);
    }
    std::filesystem::remove(path);
}

TEST(LogReader, aPathThatIsNoFileIsAnError) {
    const std::string dir = ::testing::TempDir();
    // One path is a folder and the other does not exist. Both must fail with a message that names
    // the path, not pass as an empty log.
    for (const std::string& path : {dir, dir + "no-such-analytics.jsonl"}) {
        LevelFunnel funnel;
        LogReader reader(funnel);
        std::string error;
        EXPECT_FALSE(reader.readFile(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
