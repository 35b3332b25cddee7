// What the bot knows of the cargo missions: it drives for the live target of an object chain,
// and answers the rescue's last screen once with its button's key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotStep.hpp"
#include "game/bot/BotCargo.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/ObjectController.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

namespace game::test {
namespace {


TEST(BotCargo, drivesForTheChainsLiveTargetNeverOneWaitingItsTurn) {
    vt::World world;
    std::vector<vt::Object*> targets;
    for (int i = 0; i < 3; ++i) {
        vt::Object& t = world.createObject("Target" + std::to_string(i));
        t.transform().setPosition({0, 0, 10.0f * float(i + 1)});
        t.addComponent<ObjectController>();
        t.setActive(i == 1);  // the middle one is live; the nearest waits its turn
        targets.push_back(&t);
    }
    world.step(kFrame);
    BotCargo bot;
    EXPECT_EQ(bot.target(world, {0, 0, 0}), targets[1]);
    targets[1]->setActive(false);
    EXPECT_EQ(bot.target(world, {0, 0, 0}), nullptr) << "no target is live";
}

struct StopScreen {
    vt::World world;
    vt::Object& cp = world.createObject("CP0");
    vt::Object& paused = world.createObject("PausedScreen");
    vt::Object& button = world.createObject("Continue", &paused);
    vt::Input& input = world.service<vt::Input>();
    BotCargo bot;

    StopScreen() {
        cp.addComponent<CheckPointController>().PausedScreen = &paused;
        button.addComponent<vt::Button>().shortcut = "Return";
        paused.setActive(false);
        world.step(kFrame);
    }
    // One frame of the bot: what it holds afterwards.
    bool frame() {
        bot.answerStop(world);
        world.step(kFrame);
        return input.getKey("Return");
    }
};

TEST(BotCargo, pressesTheStopScreensKeyOnceWhileItIsUpAndAgainForTheNextShowing) {
    StopScreen s;
    EXPECT_FALSE(s.frame()) << "nothing to answer";
    s.paused.setActive(true);
    EXPECT_TRUE(s.frame());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.frame()) << "let go, and not pressed again: " << i;
    s.paused.setActive(false);
    EXPECT_FALSE(s.frame());
    s.paused.setActive(true);
    EXPECT_TRUE(s.frame()) << "a later stop is answered too";
}

}  // namespace
}  // namespace game::test
