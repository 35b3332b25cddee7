// Sound made visible: the HUD's cue frame flashes only with the preset on, for a fixed real time.
#include <gtest/gtest.h>

#include <memory>

#include "game/services/SoundCueFlash.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace {

namespace keys = game::keys;

struct CueRig {
    vt::World world;
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    vt::Object& frame = world.createObject("Frame");
    game::SoundCueFlash* flash = nullptr;

    // A negative preset writes nothing, so -1 tests the unset key rather than a stored -1. The
    // frame is assigned before the first step, so the component already has it when the world
    // first runs.
    explicit CueRig(int preset) {
        if (preset >= 0) settings.set(keys::SoundVisible, preset);
        flash = &world.createObject("HUD").addComponent<game::SoundCueFlash>();
        flash->Frame = &frame;
        world.step(1.0 / 60);
    }
    void seconds(double s) {
        // The added half rounds to the nearest frame, so 0.15 s is 9 steps even if the product
        // falls just below 9.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) world.step(1.0 / 60);
    }
};

TEST(SoundCue, theFrameFlashesOnlyWithThePresetOnAndADamagedValueReadsAsOff) {
    for (const auto& [stored, flashes] : {std::pair{-1, false}, std::pair{0, false}, std::pair{1, true},
                                          std::pair{7, false}}) {
        CueRig rig(stored);
        EXPECT_FALSE(rig.frame.activeSelf()) << "hidden from the start, " << stored;
        game::SoundCueFlash::cue(rig.world);
        EXPECT_EQ(rig.frame.activeSelf(), flashes) << stored;
    }
}

TEST(SoundCue, aFlashLastsAQuarterOfARealSecondAndASecondCueStartsItAgain) {
    CueRig rig(1);
    rig.world.setTimeScale(0.3f);  // slow motion stretches game time, not the flash
    rig.flash->Flash();
    rig.seconds(0.15);
    ASSERT_TRUE(rig.frame.activeSelf());
    rig.flash->Flash();
    // This is 0.35 s after the first cue but only 0.2 s after the second, so a flash that had not
    // restarted would be over.
    rig.seconds(0.2);
    EXPECT_TRUE(rig.frame.activeSelf()) << "the second cue started the quarter second again";
    // Now 0.3 s after the second cue. At time scale 0.3 only 0.09 s of game time has passed, so a
    // flash timed by the scaled clock would still show.
    rig.seconds(0.1);
    EXPECT_FALSE(rig.frame.activeSelf());
}

}  // namespace
