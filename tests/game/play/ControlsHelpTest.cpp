// The controls' help: over the first level a player starts, for the countdown's wait, then
// never again.
#include <gtest/gtest.h>

#include "GameplayRig.hpp"
#include "game/play/ControlsHelp.hpp"
#include "game/services/StoredKeys.hpp"

namespace {

namespace keys = game::keys;
using game::test::GameplayRig;

TEST(ControlsHelp, showsOnlyWhileTheHelpIsUnseenAndGoesAfterItsTime) {
    struct Case {
        int storedFlag;  // firsttimeHelp before the level
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{keys::kHelpSeen, false}, Case{3, false}}) {
        GameplayRig rig(3, 2);
        rig.settings.set(keys::firsttimeHelp, c.storedFlag);
        vt::Handle<vt::Object> panel;
        rig.beforeWake = [&panel](GameplayRig& r) {
            vt::Object& p = r.addRoot("ControlsHelp");
            auto& help = p.addComponent<game::ControlsHelp>();
            help.panel = p.handle();
            help.showFor = 5.0f;
            panel = p.handle();
        };
        rig.start();
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.storedFlag;
        // Seen once: the flag says so from the first frame, so a restart does not show it again.
        EXPECT_EQ(rig.settings.get(keys::firsttimeHelp), c.shown ? keys::kHelpSeen : c.storedFlag);
        rig.seconds(4.8);
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.storedFlag;
        rig.seconds(0.4);
        EXPECT_FALSE(panel->activeSelf()) << c.storedFlag;
    }
}

}  // namespace
