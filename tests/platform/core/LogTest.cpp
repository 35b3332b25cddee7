// Log lines stay valid text whatever bytes the caller hands over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"

namespace {

// These tests check what Log does to a line on its way to the sink, how it holds up when several
// threads log at once, and which levels get through. Most of them read lines back through a
// LogCapture, which collects them while it is in scope; the others install a sink of their own or
// redirect stderr. The sink, quiet mode and minimum level are shared by the whole process, so a
// test that changes one puts it back before it ends.
struct EscapeCase {
    const char* what;
    std::string line;
    std::string logged;
};

TEST(Log, bytesThatAreNotPrintableUtf8AreWrittenAsHexEscapes) {
    // Bad bytes are escaped one by one and reading resumes right after them: in e2 82 z the lead
    // byte promises three bytes, so e2 and 82 are escaped and z is kept. In new cases, a hex
    // escape in a C++ literal swallows any hex digits that follow it, so the next character must
    // not be one.
    const EscapeCase cases[] = {
        {"plain text", "save slot 3 loaded", "save slot 3 loaded"},
        {"a tab", "a\tb", "a\tb"},
        {"two-byte letters", "caf\xc3\xa9 na\xc3\xafve", "caf\xc3\xa9 na\xc3\xafve"},
        {"three-byte text", "\xe2\x82\xac 5 \xe6\x97\xa5\xe6\x9c\xac", "\xe2\x82\xac 5 \xe6\x97\xa5\xe6\x9c\xac"},
        {"four-byte text", "\xf0\x9f\x9a\x97 go", "\xf0\x9f\x9a\x97 go"},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"a stray 0xff", "coins \xff!", "coins \\xff!"},
        {"a line break", "one\ntwo\r", "one\\x0atwo\\x0d"},
        {"a nul and an escape", std::string("a\0b\x1b", 4), "a\\x00b\\x1b"},
        {"delete", "x\x7fy", "x\\x7fy"},
        {"a C1 control", "x\xc2\x85y", "x\\xc2\\x85y"},
        {"a stray continuation byte", "\x80z", "\\x80z"},
        {"a sequence cut short", "\xe2\x82z", "\\xe2\\x82z"},
        {"a sequence cut by the end", "ok \xf0\x9f", "ok \\xf0\\x9f"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past the last code point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a lead byte that never starts text", "\xf8\x88", "\\xf8\\x88"},
        {"valid text after a bad byte", "\xfe\xc3\xa9", "\\xfe\xc3\xa9"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(vt::Log::printable(c.line), c.logged) << c.what;
        // A new capture for each case, so exactly one line is expected and index 0 is this case's
        // line.
        vt::LogCapture log;
        vt::Log::warning(c.line);
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0], c.logged) << c.what;
    }
}

TEST(Log, everyLevelReachesTheSinkEscaped) {
    std::vector<std::pair<vt::LogLevel, std::string>> seen;
    // The sink receives only a view of the line, so it is stored as a string. The lambda refers to
    // the local list, which is why the previous sink must be back before the test ends.
    auto previous = vt::Log::setSink([&](vt::LogLevel level, std::string_view line) { seen.emplace_back(level, line); });
    vt::Log::info("\xff");
    vt::Log::warning("\xff");
    vt::Log::error("\xff");
    vt::Log::setSink(std::move(previous));
    const std::vector<std::pair<vt::LogLevel, std::string>> expected = {
        {vt::LogLevel::Info, "\\xff"}, {vt::LogLevel::Warning, "\\xff"}, {vt::LogLevel::Error, "\\xff"}};
    EXPECT_EQ(seen, expected);
}

// The analytics writer and the mixer log from their own threads while the game thread logs and
// the front end turns quiet mode on: every line arrives whole, once.
TEST(Log, linesFromManyThreadsArriveWholeWhileQuietModeChanges) {
    constexpr int kThreads = 6, kLines = 400;
    std::vector<std::string> captured;
    {
        vt::LogCapture log;
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i)
                    vt::Log::warning("writer " + std::to_string(t) + " line " + std::to_string(i));
            });
        // Flips quiet mode while the writers run. All their lines are warnings, so none may be
        // lost, and the total must be 6 * 400 = 2400.
        for (int i = 0; i < 200; ++i) vt::Log::setQuiet(i % 2 == 0);
        for (auto& w : writers) w.join();
        vt::Log::setQuiet(false);
        // Copied out after the joins, when no writer can still add lines, and before the capture
        // ends with this block.
        captured = log.lines();
    }
    ASSERT_EQ(captured.size(), std::size_t(kThreads * kLines));
    const std::set<std::string> distinct(captured.begin(), captured.end());
    EXPECT_EQ(distinct.size(), captured.size());
    EXPECT_TRUE(distinct.count("writer 5 line 399"));
}

// Quiet mode is read by the default sink on whichever thread logs: info lines are dropped there
// too, warnings still reach stderr.
TEST(Log, quietModeHoldsForTheDefaultSinkOnOtherThreads) {
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    // Pushes out anything already buffered, so that it goes to the real stderr and not into the
    // caught text.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(::fileno(caught), 2);
    vt::Log::setQuiet(true);
    std::thread writer([] {
        for (int i = 0; i < 500; ++i) vt::Log::info("dropped while quiet");
        vt::Log::warning("kept while quiet");
    });
    // Stores the value it already has, so the writer reads the flag while it is being written but
    // the expected output stays the same.
    for (int i = 0; i < 500; ++i) vt::Log::setQuiet(true);
    writer.join();
    vt::Log::setQuiet(false);
    // Has to come before descriptor 2 is restored, or buffered text would miss the temporary file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    // The duplicated descriptor shares its file position with the stream, so reading must first go
    // back to the start.
    std::rewind(caught);
    for (int c; (c = std::fgetc(caught)) != EOF;) text += char(c);
    std::fclose(caught);
    EXPECT_EQ(text, "warning: kept while quiet\n");
}

}  // namespace

namespace {

// Debug lines are written only while the debug level is asked for; the other levels always reach
// the sink, which decides for itself what to show.
TEST(Log, debugLinesAreWrittenOnlyWhileTheDebugLevelIsOn) {
    const vt::LogLevel before = vt::Log::minimumLevel();
    // Includes Warning to show that the minimum level holds back only debug lines: the info line
    // must arrive in all three rounds.
    for (const vt::LogLevel minimum : {vt::LogLevel::Info, vt::LogLevel::Warning, vt::LogLevel::Debug}) {
        SCOPED_TRACE(int(minimum));
        vt::Log::setMinimumLevel(minimum);
        vt::LogCapture log;
        vt::Log::debug("every frame");
        vt::Log::info("once");
        EXPECT_EQ(log.count("every frame"), minimum == vt::LogLevel::Debug ? 1u : 0u);
        EXPECT_EQ(log.count("once"), 1u);
        EXPECT_EQ(vt::Log::debugEnabled(), minimum == vt::LogLevel::Debug);
    }
    vt::Log::setMinimumLevel(before);
}

}  // namespace
