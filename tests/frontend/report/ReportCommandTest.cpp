// `vortrel report` as a player's data folder meets it: the log with its older files, bad lines,
// no log at all, bad arguments, and the chart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "frontend/report/ReportCommand.hpp"

namespace {

using frontend::report::runReport;

// A data folder that exists as long as the object does. The process id separates test processes
// and the counter separates folders within one, so no test finds another's files.
struct Folder {
    std::string path = ::testing::TempDir() + "report-cmd-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the command reads it.
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
    static inline int counter = 0;
};

struct Outcome {
    int status;
    std::string out, err;
};

// Calls the command inside the test process with string streams in place of the console, so the
// status and both outputs can be checked separately.
Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runReport(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReportCommand, readsTheLogAfterItsOlderFiles) {
    Folder d;
    d.write("analytics.jsonl.2", R"({"name":"LevelStarted_Carrer_Level_0"})" "\n");
    d.write("analytics.jsonl.1", R"({"name":"GAME_COMPLETE_LEVEL_0","timeUsed":40,"timeLimit":90})" "\n");
    // The third line breaks off. With one line in each older file that makes 5 lines and 4 events:
    // level 1 has 2 starts, one of them from the oldest file, 1 completion and 1 failure.
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_0"})" "\n" R"({"name":"GAME_FAIL_LEVEL_0"})"
                               "\n{\"name\":\"GAME_PA");
    const Outcome r = run({d.path});
    EXPECT_EQ(r.status, 0) << r.err;
    // A bad line is part of the report on the normal output; it neither writes to the error stream
    // nor changes the status.
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("analytics.jsonl (with its 2 older files): 4 events"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    1        2          1       1"), std::string::npos) << r.out;
    // The total of 5 runs over all three files, but the line number 3 counts within the file it
    // names.
    EXPECT_NE(r.out.find("\nskipped 1 bad line of 5: the last line cut off (first: line 3 of " + d.path +
                         "/analytics.jsonl)\n"),
              std::string::npos)
        << r.out;
}

TEST(ReportCommand, noLogIsAClearMessageAndStatusOne) {
    Folder d;
    const Outcome empty = run({d.path});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("no analytics log in " + d.path), std::string::npos) << empty.err;

    // A folder under the log's own name must not be reported as a missing log; it gets a message
    // of its own.
    std::filesystem::create_directory(d.path + "/analytics.jsonl");
    const Outcome folder = run({d.path});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("is not a regular file"), std::string::npos) << folder.err;
}

TEST(ReportCommand, badArgumentsAreStatusTwo) {
    Folder d;
    // A readable log is present, so a status of 2 can only come from the arguments.
    d.write("analytics.jsonl", R"({"name":"GAME_QUIT_NO"})" "\n");
    // In order: an unknown option, --png without a path, two folders, an empty folder name and an
    // empty picture path.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {d.path, "--png"}, {d.path, d.path}, {""}, {d.path, "--png", ""}};
    for (const auto& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: vortrel report"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"--help"}).status, 0);
}

TEST(ReportCommand, writesTheChartOrSaysWhyNot) {
    Folder d;
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_2"})" "\n");
    const std::string png = d.path + "/chart.png";
    const Outcome r = run({d.path, "--png", png});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("chart written to " + png), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(png));
    // More than 1000 bytes rules out an empty file or a bare header.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    // The arguments are well formed and the write is what fails, so the status is 1, not the 2 of
    // a usage error.
    const Outcome bad = run({d.path, "--png", d.path + "/missing/chart.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot write"), std::string::npos) << bad.err;
}

}  // namespace
