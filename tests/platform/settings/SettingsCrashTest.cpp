// A child process saves and is killed part way; the parent then opens the folder as the game
// would at its next start. The folder must hold the old state or the new one, never a mix and
// never the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "FaultyFileIo.hpp"
#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace vt::test {
namespace {

constexpr int kKeys = 40;

// Every key of generation g holds a value derived from g, so a mix of two saves shows.
void fillGeneration(Settings& s, int g) {
    s.setInt("gen", g);
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
        s.setInt("int" + n, g * 1000 + i);
        s.setFloat("float" + n, float(g) + float(i) / 8.0f);
        s.setString("text" + n, "generation " + std::to_string(g) + std::string(std::size_t(i % 7) * 5, '.'));
    }
}

// The generation the store holds throughout, -1 for a mix, -2 when it is empty (the defaults).
int generationOf(const Settings& s) {
    if (s.values().empty()) return -2;
    const int g = s.getInt("gen", -1);
    World world;
    Settings& expected = world.service<Settings>();
    fillGeneration(expected, g);
    return s.values() == expected.values() ? g : -1;
}

// Opens the folder as the next start of the game does; any log line is a fault here.
int reopen(const std::string& dir) {
    LogCapture log;
    World world;
    const int g = generationOf(world.addService(std::make_unique<Settings>(world, dir)));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    return g;
}

void saveGeneration(const std::string& dir, int g) {
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, dir));
    fillGeneration(s, g);
    ASSERT_TRUE(s.flush());
}

// In a forked child: the save of generation g through `io`, then _exit(3). Never returns.
[[noreturn]] void childSave(const std::string& dir, std::shared_ptr<FileIo> io, int g, int readyFd = -1) {
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, dir, std::move(io)));
    if (s.getInt("gen", -1) != g - 1) _exit(2);
    fillGeneration(s, g);
    if (readyFd >= 0 && ::write(readyFd, "g", 1) != 1) _exit(4);
    s.flush();
    _exit(3);
}

int waitChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

TEST(SettingsCrash, killedAtEachStepOfASaveTheFileHoldsTheOldStateOrTheNew) {
    // One traced save gives the list of steps.
    std::vector<FileCall> steps;
    {
        TempDir dir;
        saveGeneration(dir.path(), 1);
        auto io = std::make_shared<FaultyFileIo>();
        io->setMaxWriteBytes(512);
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), io));
        fillGeneration(s, 2);
        ASSERT_TRUE(s.flush());
        steps = io->calls();
    }
    const auto commit = std::find_if(steps.begin(), steps.end(), [](const FileCall& c) {
        const std::string to = " -> " + (std::filesystem::path(c.path.substr(0, c.path.find(" -> "))).parent_path() / "settings.json").string();
        return c.op == FileOp::Rename && c.path.find("settings.json.tmp-") != std::string::npos &&
               c.path.size() >= to.size() && c.path.compare(c.path.size() - to.size(), to.size(), to) == 0;
    });
    ASSERT_NE(commit, steps.end());
    const std::size_t commitIndex = std::size_t(commit - steps.begin());
    ASSERT_GT(std::count_if(steps.begin(), steps.end(), [](const FileCall& c) { return c.op == FileOp::Write; }), 5);

    for (std::size_t k = 0; k < steps.size(); ++k) {
        for (bool after : {false, true}) {
            SCOPED_TRACE(std::string(after ? "after " : "before ") + fileOpName(steps[k].op) + " #" + std::to_string(k) +
                         " " + steps[k].path);
            TempDir dir;
            saveGeneration(dir.path(), 1);
            saveGeneration(dir.path(), 2);  // so a backup exists too
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                auto io = std::make_shared<FaultyFileIo>();
                io->setMaxWriteBytes(512);
                io->hook = [k, after](std::size_t index, const FileCall&, bool isAfter) {
                    if (index == k && isAfter == after) _exit(0);
                };
                childSave(dir.path(), io, 3);
            }
            const int status = waitChild(pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop there: " << status;
            const bool committed = k > commitIndex || (k == commitIndex && after);
            EXPECT_EQ(reopen(dir.path()), committed ? 3 : 2);
            // Whatever the crash left behind does not get in the way of the next save.
            saveGeneration(dir.path(), committed ? 4 : 3);
            EXPECT_EQ(reopen(dir.path()), committed ? 4 : 3);
        }
    }
}

TEST(SettingsCrash, killedAtRandomMomentsOverAThousandSavesTheFileHoldsTheOldStateOrTheNew) {
    // How long one save takes here, so the kills spread over a whole save.
    std::vector<double> times;
    {
        TempDir scratch;
        saveGeneration(scratch.path(), 1);
        for (int i = 0; i < 15; ++i) {
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, scratch.path()));
            fillGeneration(s, i + 2);
            const auto t0 = std::chrono::steady_clock::now();
            ASSERT_TRUE(s.flush());
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(times.begin(), times.end());
    const double window = 1.6 * times[times.size() / 2];

    TempDir dir;
    saveGeneration(dir.path(), 1);
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<double> delay(0.0, window);
    int generation = 1;
    int keptOld = 0, keptNew = 0;
    for (int round = 0; round < 1000; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            childSave(dir.path(), std::make_shared<PosixFileIo>(), generation + 1, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // A busy wait: sleeping is too coarse for a save that takes a few milliseconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay(rng));
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(pid, SIGKILL);
        const int status = waitChild(pid);
        ASSERT_TRUE(started) << "round " << round << ": the child stopped before saving, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 3))
            << "round " << round << ": status " << status;
        const int g = reopen(dir.path());
        ASSERT_TRUE(g == generation || g == generation + 1) << "round " << round << ": found " << g << " after " << generation;
        if (g == generation) {
            ++keptOld;
        } else {
            ++keptNew;
            generation = g;
        }
    }
    // Both outcomes happened, so the kills did land on both sides of the commit.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(keptNew, 0);
    std::printf("1000 kills: %d kept the old state, %d the new; kill window %.2f ms\n", keptOld, keptNew, window * 1e3);
}

}  // namespace
}  // namespace vt::test
