// `vortrel report` as a player's data folder meets it: the log with its older files, bad lines,
// no log at all, bad arguments, and the chart.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "frontend/report/ReportCommand.hpp"

namespace {

using frontend::report::runReport;

// Runs the report command inside the test process on a throwaway data folder and checks its
// status, both output streams and the files it leaves. Status 0 means the report was made, 1 that
// a log, chart or table could not be read or written, and 2 that the arguments were wrong. A test
// fills a Folder with log files, calls run with the arguments that follow "report", and searches
// the captured text. Failures of the system are provoked for real, with a FIFO, a full device and
// a child process under a file-size limit.
struct Folder {
    // The process id separates test runs and the counter separates folders within one run, since a
    // test may hold two at a time.
    std::string path = ::testing::TempDir() + "report-cmd-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    Folder() { std::filesystem::create_directories(path); }
    // Runs also when a failed assertion leaves the test early. Links inside are removed as links,
    // so a folder they point into keeps its files.
    ~Folder() { std::filesystem::remove_all(path); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the command reads it. An existing file is replaced.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
    static inline int counter = 0;
};

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runReport(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReportCommand, readsTheLogAfterItsOlderFiles) {
    Folder d;
    // The higher the number, the older the file. The run started in the oldest file is completed
    // in the next one, so the row is right only if the files are added into one funnel.
    d.write("analytics.jsonl.2", R"({"name":"LevelStarted_Carrer_Level_0"})" "\n");
    d.write("analytics.jsonl.1", R"({"name":"GAME_COMPLETE_LEVEL_0","timeUsed":40,"timeLimit":90})" "\n");
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_0"})" "\n" R"({"name":"GAME_FAIL_LEVEL_0"})"
                               "\n{\"name\":\"GAME_PA");
    const Outcome r = run({d.path});
    // A last line cut off is reported but is no failure: the status stays 0 and the note goes to
    // the normal output.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("analytics.jsonl (with its 2 older files): 4 events"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    1        2          1       1"), std::string::npos) << r.out;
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

    // A folder under the log's name is something other than no log, and has to get its own
    // message.
    std::filesystem::create_directory(d.path + "/analytics.jsonl");
    const Outcome folder = run({d.path});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("is not a regular file"), std::string::npos) << folder.err;
}

TEST(ReportCommand, badArgumentsAreStatusTwo) {
    Folder d;
    // The folder holds a readable log, so status 2 can come only from the arguments.
    d.write("analytics.jsonl", R"({"name":"GAME_QUIT_NO"})" "\n");
    // In order: an unknown option, --png without a path, two folders, an empty folder name and an
    // empty chart path.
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
    // A bare existence check would accept an empty file; the size shows that a picture was
    // written.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    // The chart's folder is not created for the user, so a path into a folder that does not exist
    // is an error.
    const Outcome bad = run({d.path, "--png", d.path + "/missing/chart.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot write"), std::string::npos) << bad.err;
}

// The chart goes to a new file beside the target, renamed over it whole: a target that is not
// a regular file or nothing is refused at once, never opened (a FIFO would wait for a reader for
// ever, /dev/full takes bytes and keeps none).
TEST(ReportCommand, aChartTargetThatIsNoRegularFileIsRefusedWithoutWaitingAndNothingClaimed) {
    Folder d;
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_2"})" "\n");
    d.write("elsewhere.png", "old bytes");
    ASSERT_EQ(::mkfifo((d.path + "/fifo.png").c_str(), 0644), 0);
    std::filesystem::create_directory(d.path + "/folder.png");
    // The link leads to an ordinary file, so a check that followed it would accept the target and
    // overwrite "old bytes".
    std::filesystem::create_symlink(d.path + "/elsewhere.png", d.path + "/link.png");
    struct Case {
        std::string target;
        const char* says;
    };
    const Case cases[] = {
        {d.path + "/fifo.png", "a FIFO"},
        {"/dev/full", "a device"},
        {d.path + "/folder.png", "a folder"},
        {d.path + "/link.png", "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Runs on another thread so the test can time a command that blocks. The future of
        // std::async waits for its thread when destroyed, so giving up on it would not be enough
        // to end the test.
        auto pending = std::async(std::launch::async, [&] { return run({d.path, "--png", c.target}); });
        bool waited = false;
        if (pending.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Free a writer stuck on the FIFO, so the test ends and says so.
            waited = true;
            // With O_NONBLOCK, opening a FIFO for reading returns at once even without a writer,
            // and it lets a writer blocked in its own open go on.
            const int fd = ::open(c.target.c_str(), O_RDONLY | O_NONBLOCK);
            // The reading end stays open until the command has finished; closed sooner, it would
            // leave the writer with a broken pipe.
            pending.wait();
            if (fd >= 0) ::close(fd);
        }
        const Outcome r = pending.get();
        EXPECT_FALSE(waited) << "it waited on the target";
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.find("chart written"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    std::ifstream kept(d.path + "/elsewhere.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old bytes") << "nothing written through the link";
    // The refusals must leave no temporary file beside the targets either.
    for (const auto& e : std::filesystem::directory_iterator(d.path))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A disk that fills up part way (here a file-size limit, in a child process) stops the chart's
// writes: that is an error, and the old chart stays whole.
TEST(ReportCommand, aChartCutShortByAFullDiskIsAnErrorAndTheOldChartStays) {
    Folder d;
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_2"})" "\n");
    d.write("chart.png", "the old chart");
    // The size limit applies to a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the test process keeps its own.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with an error that the command can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 200 bytes is less than a chart takes, as the size check in the chart test shows, so the
        // writing stops part way.
        const rlimit limit{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out, err;
        const int status = runReport({d.path, "--png", d.path + "/chart.png"}, out, err);
        const bool claimed = out.str().find("chart written") != std::string::npos;
        // The child reports through its exit code: 0 when the three conditions hold, otherwise 10
        // plus the status, so 10 means the command returned 0. It leaves by _exit, which skips the
        // destructor of Folder and keeps the files for the parent to look at.
        const bool said = err.str().find("cannot write " + d.path + "/chart.png") != std::string::npos;
        ::_exit(status == 1 && !claimed && said ? 0 : 10 + status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code to read, so that case fails here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "status 1, one line, no claim (11 + status otherwise)";
    std::ifstream kept(d.path + "/chart.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old chart");
}

TEST(ReportCommand, aTableThatCannotBeWrittenIsAnError) {
    Folder d;
    d.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_2"})" "\n");
    // Opening this device works and writing to it fails. The stream buffers its text, so the error
    // may not appear before a flush.
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    std::ostringstream err;
    EXPECT_EQ(runReport({d.path}, full, err), 1);
    EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
}

// The game writes its log through no link, and the report reads none: a log elsewhere is not
// this folder's.
TEST(ReportCommand, aLogThatIsALinkIsRefused) {
    Folder other;
    other.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_2"})" "\n");
    // The link stands once for the log itself and once for an older file. In the second round the
    // remove finds nothing and the real log stays, yet the whole report is still refused.
    for (const std::string& name : {std::string("analytics.jsonl"), std::string("analytics.jsonl.1")}) {
        SCOPED_TRACE(name);
        Folder f;
        f.write("analytics.jsonl", R"({"name":"LevelStarted_Carrer_Level_4"})" "\n");
        std::filesystem::remove(f.path + "/" + name);
        std::filesystem::create_symlink(other.path + "/analytics.jsonl", f.path + "/" + name);
        const Outcome r = run({f.path});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(f.path + "/" + name + " is a symbolic link"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no table from the other log: " << r.out;
    }
}

}  // namespace
