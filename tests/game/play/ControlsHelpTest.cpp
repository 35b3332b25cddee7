// The controls' help: over the first level a player starts, for the countdown's wait, then
// never again.
#include <gtest/gtest.h>

#include "GameplayRig.hpp"
#include "game/play/ControlsHelp.hpp"
#include "game/services/Controls.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/ui/Text.hpp"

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

TEST(ControlsHelp, namesTheKeysThePlayerBound) {
    GameplayRig rig(3, 2);
    namespace ctl = game::controls;
    rig.settings.set(keys::BindKey(ctl::Throttle), "I");
    rig.settings.set(keys::BindKey(ctl::Nitro), "");  // the second key, Right Shift, stands
    rig.settings.set(keys::BindKey(ctl::Pause), "");  // and PAUSE has none
    std::vector<vt::Text*> lines;
    rig.beforeWake = [&lines](GameplayRig& r) {
        vt::Object& p = r.addRoot("ControlsHelp");
        auto& help = p.addComponent<game::ControlsHelp>();
        help.panel = p.handle();
        for (int i = 0; i < 3; ++i) {
            vt::Object& line = r.addRoot(("Line" + std::to_string(i)).c_str());
            lines.push_back(&line.addComponent<vt::Text>());
            help.lines.emplace_back(lines.back());
        }
    };
    rig.start();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->text(), "GAS  I   |   BRAKE  Down   |   STEER  Left / Right");
    EXPECT_EQ(lines[1]->text(), "NITRO  Right Shift   |   HANDBRAKE  Space");
    EXPECT_EQ(lines[2]->text(), "CAMERA  C   |   PAUSE  -   |   on touch: the buttons on screen");
}

}  // namespace
