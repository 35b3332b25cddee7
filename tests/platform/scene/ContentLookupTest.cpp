// Where a moved or installed program finds its content, and that the readers follow it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/ContentLookup.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// prefix/bin holds the program; each content place is filled or left empty per case.
class ContentLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vt-lookup-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "prefix" / "bin");
    }
    void TearDown() override {
        ContentFiles::resetRoot();
        fs::remove_all(dir);
    }
    std::string fill(const fs::path& p) {
        fs::create_directories(p);
        std::ofstream(p / "build.json") << "{\"scenes\": []}";
        return p.string();
    }
    fs::path dir;
};

struct LookupCase {
    const char* name;
    bool given, beside, build, installed;  // which places hold content
    bool giveFlag;                         // --content names the "given" folder
    const char* chosen;                    // "given", "beside", "build", "installed" or "" for none
    const char* error;                     // part of the line when none is chosen
};

const LookupCase kCases[] = {
    {"flag wins over everything", true, true, true, true, true, "given", ""},
    // A folder named on purpose is not swapped for another behind the player's back.
    {"flag without content is refused", false, true, true, true, true, "", "no content there"},
    {"beside the program first", false, true, true, true, false, "beside", ""},
    {"build tree for a build run in place", false, false, true, true, false, "build", ""},
    {"installed data folder last", false, false, false, true, false, "installed", ""},
    {"none found names where it looked", false, false, false, false, false, "", "share/vortrel/content"},
};

TEST_F(ContentLookupTest, ChoosesTheFirstPlaceThatHoldsContent) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        const std::string given = (root / "given").string(), beside = (root / "share" / "vortrel" / "content").string(),
                          build = (root / "build").string(), installed = (root / "installed").string();
        fs::create_directories(root / "bin");
        if (c.given) fill(given);
        if (c.beside) fill(beside);
        if (c.build) fill(build);
        if (c.installed) fill(installed);
        // A folder that exists but lacks the build list is no content either.
        fs::create_directories(given);
        const ContentFound found =
            ContentLookup::find({c.giveFlag ? given : "", (root / "bin").string(), build, installed});
        const std::string chosen = std::string(c.chosen);
        const std::string want = chosen == "given" ? given : chosen == "beside" ? beside : chosen == "build" ? build
                                 : chosen == "installed" ? installed : "";
        EXPECT_EQ(found.dir, want);
        if (want.empty()) EXPECT_NE(found.error.find(c.error), std::string::npos) << found.error;
        else EXPECT_EQ(found.error, "");
    }
}

TEST_F(ContentLookupTest, ThisProgramLooksBesideItselfAndInTheInstalledFolder) {
    const ContentPlaces p = ContentLookup::forThisProgram("");
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(p.exeDir, fs::read_symlink("/proc/self/exe").parent_path(), ec)) << p.exeDir;
    EXPECT_TRUE(p.installed.ends_with("share/vortrel/content")) << p.installed;
    EXPECT_TRUE(ContentLookup::holdsContent(p.buildTree)) << p.buildTree;
}

// The clip recipes once came from the path fixed at build time, whatever the root said.
TEST_F(ContentLookupTest, ClipRecipesFollowTheChosenRoot) {
    const std::string moved = fill(dir / "moved");
    ContentFiles::setRoot(moved);
    EXPECT_EQ(ClipLibrary::defaultFile(), (fs::path(moved) / "audio" / "clips.json").string());
}

}  // namespace
}  // namespace vt::test
