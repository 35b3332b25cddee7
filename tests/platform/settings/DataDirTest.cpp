/*
 * Checks which folder resolveDataDir picks and that the folder then exists. Each table row sets
 * its own option and XDG_DATA_HOME while HOME stays fixed, and EnvVar undoes each change at the
 * end of its scope so that rows cannot affect each other. The last test covers a folder that
 * cannot be made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/DataDir.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) a variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the variable changes, as setenv may invalidate the pointer. An empty old_
        // means the variable was unset, which the destructor keeps apart from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not a copy, so the name must outlive this object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, theFolderComesFromTheOptionThenAnAbsoluteXdgDataHomeThenTheHomeFolder) {
    TempDir tmp;
    const fs::path oldCwd = fs::current_path();
    // Relative paths resolve from here, so "rel/dir" is expected as that folder inside the
    // temporary one.
    fs::current_path(tmp.path());
    const std::string home = tmp.file("home");
    const std::string xdg = tmp.file("xdg");
    const std::string homeData = home + "/.local/share/vortrel";
    struct Case {
        const char* name;
        std::string option;
        std::optional<std::string> xdgValue;
        std::string expected;
    };
    const Case cases[] = {
        {"--data-dir wins", tmp.file("mine"), xdg, tmp.file("mine")},
        {"--data-dir relative to the working folder", "rel/dir", xdg, tmp.file("rel/dir")},
        {"absolute XDG_DATA_HOME", "", xdg, xdg + "/vortrel"},
        {"relative XDG_DATA_HOME is ignored", "", std::string("relative/data"), homeData},
        {"empty XDG_DATA_HOME is ignored", "", std::string(), homeData},
        {"no XDG_DATA_HOME", "", std::nullopt, homeData},
    };
    EnvVar homeVar("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar xdgVar("XDG_DATA_HOME", c.xdgValue);
        LogCapture log;
        EXPECT_EQ(resolveDataDir(c.option), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));  // created
        EXPECT_TRUE(log.lines().empty());
    }
    fs::current_path(oldCwd);
}

TEST(DataDir, aFolderThatCannotBeCreatedIsOneLineAndEmpty) {
    TempDir tmp;
    // A regular file as the parent makes creation fail even for root, whom folder permissions
    // would not stop.
    writeBytes(tmp.file("file"), "x");
    LogCapture log;
    EXPECT_EQ(resolveDataDir(tmp.file("file") + "/below"), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("data folder: cannot create"), std::string::npos);
}

}  // namespace
}  // namespace vt::test
