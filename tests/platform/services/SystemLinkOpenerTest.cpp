/*
 * Starts real processes through SystemLinkOpener, with a small script in place of xdg-open that
 * writes down what it received. The script learns its output file from VORTREL_OPENER_OUT, which
 * it inherits, and the test reads that file once waitAll has returned. The variable, PATH and the
 * working folder belong to the whole process, so they are restored along the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "../settings/TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/SystemLinkOpener.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open that writes down how many arguments it got and the first one.
std::string fakeOpener(const TempDir& dir) {
    const std::string path = dir.file("xdg-open");
    // The first printf truncates the file and the second appends without a newline, so one
    // argument gives exactly "1\n" plus the link.
    writeBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$VORTREL_OPENER_OUT\"\nprintf '%s' \"$1\" >> \"$VORTREL_OPENER_OUT\"\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(SystemLinkOpener, theOpenerGetsTheLinkAsItsOneArgumentWithNoShellInBetween) {
    TempDir dir;
    const std::string program = fakeOpener(dir);
    const std::string out = dir.file("args");
    setenv("VORTREL_OPENER_OUT", out.c_str(), 1);
    const fs::path oldCwd = fs::current_path();
    // The payloads touch relative names, so a shell that ran them would leave pwned1 to pwned3
    // here, where the check after the loop looks.
    fs::current_path(dir.path());
    // The opener itself is not the policy: even these must arrive as one inert argument.
    const std::string payloads[] = {
        "https://example.com/?a=1&b=2",
        "https://x/$(touch pwned1)",
        "https://x/`touch pwned2`",
        "https://x/; touch pwned3",
        "https://x/' \"quoted\" '\nsecond line",
        "-n",
    };
    for (const std::string& link : payloads) {
        SCOPED_TRACE(link);
        // Without this, output left by the previous payload could be mistaken for a new result.
        fs::remove(out);
        SystemLinkOpener opener(program);
        ASSERT_TRUE(opener.open(link));
        opener.waitAll();
        EXPECT_EQ(readBytes(out), "1\n" + link);
    }
    for (const char* f : {"pwned1", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(f)) << f;
    fs::current_path(oldCwd);

    // By name the program is found on PATH, as xdg-open is.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The temporary folder goes first so that the script is found ahead of an installed xdg-open.
    setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
    SystemLinkOpener byName;
    fs::remove(out);
    EXPECT_TRUE(byName.open("https://example.com/found"));
    byName.waitAll();
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("VORTREL_OPENER_OUT");
    EXPECT_EQ(readBytes(out), "1\nhttps://example.com/found");
}

TEST(SystemLinkOpener, aMissingOpenerIsOneLine) {
    LogCapture log;
    SystemLinkOpener opener("/nonexistent/xdg-open");
    EXPECT_FALSE(opener.open("https://example.com"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot start /nonexistent/xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace vt::test
