// What a level tells the player: its brief while the countdown waits, and, where its mission has
// a measure, a live line once the countdown has gone; the race's place follows the lap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelDrive.hpp"
#include "game/missions/RaceLine.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

namespace content::test {
namespace {

std::string textAt(vt::World& world, const std::string& path) {
    vt::Object* o = world.findPath(path);
    const vt::Text* t = o ? o->getComponent<vt::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

bool shown(vt::World& world, const std::string& path) {
    vt::Object* o = world.findPath(path);
    return o && o->activeInHierarchy();
}

struct Told {
    int level;
    const char* title;
    const char* line;  // what the mission line says once the level runs; empty: no line
};

TEST(MissionLines, eachLevelSaysItsBriefAtTheStartAndItsMeasureOnceItRuns) {
    const Told cases[] = {
        {0, "LEVEL 1: FIRST DRIVE", ""},        {3, "LEVEL 4: THE RESCUE", ""},
        {5, "LEVEL 6: CATCH HIM", "CRIMINAL "}, {6, "LEVEL 7: ESCAPE", "POLICE "},
        {7, "LEVEL 8: DELIVERY YARD", "CARGO LEFT: 6"}, {10, "LEVEL 11: PHOTO SAFARI", "PHOTOS LEFT: "},
        {11, "LEVEL 12: RIVAL", " OF 2 | RIVAL "}, {12, "LEVEL 13: FARM DAY", "BARN "},
        {17, "LEVEL 18: DOOR TO DOOR", "DROP-OFF "}, {18, "LEVEL 19: GRAND FINALE", "POLICE "},
        {19, "LEVEL 20: FREE DRIVE", ""},
    };
    for (const Told& c : cases) {
        SCOPED_TRACE(c.title);
        LevelScene scene(c.level, 0);
        ASSERT_TRUE(scene.loaded);
        runSeconds(scene.world, 1);  // over the rescue's opening scene too, which hides the HUD
        EXPECT_TRUE(shown(scene.world, "/Canvas/Brief"));
        EXPECT_EQ(textAt(scene.world, "/Canvas/Brief/Title"), c.title);
        EXPECT_GT(textAt(scene.world, "/Canvas/Brief/Line").size(), 20u);
        EXPECT_FALSE(shown(scene.world, "/Canvas/HUD/Mission")) << "no line under the countdown";
        runSeconds(scene.world, 10);  // past "Go" and the countdown's panel
        EXPECT_FALSE(shown(scene.world, "/Canvas/Brief")) << "the brief goes as the countdown's number shows";
        const std::string line = textAt(scene.world, "/Canvas/HUD/Mission/Value");
        if (*c.line) {
            EXPECT_TRUE(shown(scene.world, "/Canvas/HUD/Mission"));
            EXPECT_NE(line.find(c.line), std::string::npos) << line;
            if (c.level != 7 && c.level != 10) {
                EXPECT_NE(line.find(" m"), std::string::npos) << line;
            }
        } else {
            EXPECT_FALSE(shown(scene.world, "/Canvas/HUD/Mission")) << line;
        }
    }
}

// A distance line counts down as the player nears what it measures.
TEST(MissionLines, theDropOffsDistanceFallsAsTheBotDrivesThere) {
    LevelScene scene(17, 0);
    ASSERT_TRUE(scene.loaded);
    runSeconds(scene.world, 10.5);
    auto metres = [&] {
        const std::string s = textAt(scene.world, "/Canvas/HUD/Mission/Value");
        return std::stoi(s.substr(s.find_first_of("0123456789")));
    };
    const int first = metres();
    playWithBot(scene.world, 600);  // ten seconds of driving
    EXPECT_LT(metres(), first - 50);
}

struct CareerCase {
    int level;
    const char* mode;
    bool told;
};

// Only the career's last level, completed in career mode, says the career is done; NEXT there
// stores the same level, as it always has.
TEST(MissionLines, theLastLevelOfTheCareerSaysTheCareerIsDone) {
    const CareerCase cases[] = {{19, "Carrer", true}, {19, "Free", false}, {18, "Carrer", false}};
    for (const CareerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.mode);
        auto session = makeSession();
        vt::World& world = session->world();
        auto& settings = world.service<vt::Settings>();
        settings.set(game::keys::SelectedTask, c.level);
        settings.set(game::keys::Mode, std::string(c.mode));
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        runSeconds(world, 10.5);
        auto* gp = world.findFirst<game::TruckGamePlay>();
        ASSERT_TRUE(gp);
        gp->FinalGameComplete();
        world.step(kFrame);
        ASSERT_TRUE(shown(world, "/Canvas/CompletePanel"));
        EXPECT_EQ(shown(world, "/Canvas/CompletePanel/Window/CareerDone"), c.told);
        if (c.told) {
            gp->NextClick();
            EXPECT_EQ(settings.get(game::keys::SelectedTask), 19);
        }
    }
}

struct Lap {
    const char* what;
    std::vector<vt::Vec3> cars;  // positions the car passes, in order
    float along;                 // metres along the line at the last one
};

// Points every 20 m round a square lap that ends where it began: a car is followed along it, so
// one that has gone round stands far ahead of one still at the start, though both stand there.
TEST(MissionLines, theRaceLineFollowsEachCarRoundTheLap) {
    const std::vector<vt::Vec3> points = {{0, 0, 0},   {0, 0, 20},  {20, 0, 20}, {20, 0, 0},
                                          {0, 0, 0.5f}};  // the lap's last point, over its first
    const Lap laps[] = {
        {"still on the grid", {{0, 0, 1}}, 1},
        {"half way down the first side", {{0, 0, 10}}, 10},
        {"round the second corner", {{0, 0, 10}, {10, 0, 20}, {20, 0, 19}}, 41},
        {"home again after a lap", {{0, 0, 10}, {10, 0, 20}, {20, 0, 10}, {10, 0, 0}, {0.2f, 0, 0.6f}}, 80},
    };
    for (const Lap& l : laps) {
        SCOPED_TRACE(l.what);
        std::size_t index = 0;
        float along = 0;
        for (const vt::Vec3& c : l.cars) along = game::RaceLine::progress(points, c, index);
        EXPECT_NEAR(along, l.along, 1.0f);
    }
    EXPECT_EQ(game::RaceLine::lineFor(80, 0), "1ST OF 2 | RIVAL 80 m BEHIND");
    EXPECT_EQ(game::RaceLine::lineFor(10, 41), "2ND OF 2 | RIVAL 31 m AHEAD");
}

}  // namespace
}  // namespace content::test
