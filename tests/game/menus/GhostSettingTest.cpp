// The GHOST switch under SETTINGS: on for a fresh save, each press flips the store and the tick.
#include <gtest/gtest.h>

#include "MenuRig.hpp"
#include "game/menus/GhostSetting.hpp"
#include "game/services/StoredKeys.hpp"

namespace game::test {
namespace {

// Checks the ghost switch both as a plain read of the store and as a button with a tick. The
// default here is on: a missing value or an odd one such as 5 reads as on, 5 with a log line, and
// zero alone turns it off.
TEST(GhostSetting, aStoredValueReadsOffOnlyWhenItIsZero) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
        std::size_t logLines;
    };
    for (const Case c : {Case{-1, true, 0}, Case{1, true, 0}, Case{0, false, 0}, Case{5, true, 1}}) {
        SCOPED_TRACE(c.stored);
        MenuRig rig;
        if (c.stored != -1) rig.settings.set(keys::ShowGhost, c.stored);
        vt::LogCapture log;
        EXPECT_EQ(GhostSetting::shown(rig.world), c.on);
        EXPECT_EQ(log.lines().size(), c.logLines);
    }
}

TEST(GhostSetting, opensOnTheStoredTickAndEachPressFlipsIt) {
    MenuRig rig;
    vt::Object& button = rig.make("Ghost");
    vt::Object& tick = rig.make("Tick", false);
    auto& ghost = button.addComponent<GhostSetting>();
    ghost.Tick = &tick;
    rig.step();
    // The tick was made inactive, so opening must have lit it from the unset key; the first press
    // therefore stores 0.
    EXPECT_TRUE(tick.activeSelf());
    ghost.Toggle();
    EXPECT_EQ(rig.settings.get(keys::ShowGhost), 0);
    EXPECT_FALSE(tick.activeSelf());
    ghost.Toggle();
    EXPECT_EQ(rig.settings.get(keys::ShowGhost), 1);
    EXPECT_TRUE(tick.activeSelf());
}

}  // namespace
}  // namespace game::test
