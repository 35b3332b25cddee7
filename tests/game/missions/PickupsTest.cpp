// Coins, coin spawners, nitro bottles, nitro-off zones and free-mode coins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MissionScene.hpp"
#include "game/missions/CoinAddController.hpp"
#include "game/missions/CoinColider.hpp"
#include "game/missions/CoinGenrater.hpp"
#include "game/missions/NosOff.hpp"
#include "game/missions/pickupnos.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

// Plays through coins, coin spawners, nitro bottles, nitro-off zones and free-mode coins by moving
// a body into a trigger and reading the effect from the coin counter, the gauge, the button or the
// object itself. A spawner copies a switched-off template in its first frame, and the copy reports
// to the scene's TruckGamePlay when the player enters it. Tests therefore build the spawner, run
// one frame and only then read its coin. Most triggers are also tried with an untagged traffic
// body, which must change nothing. Copies can be destroyed while a test runs, so they are watched
// through handles.
struct PickupScene : MissionScene {
    vt::Object& controllerObject = world.createObject("GamePlayController");
    TruckGamePlay& gameplay = controllerObject.addComponent<TruckGamePlay>();
    vt::Text& coinText = world.createObject("CoinText").addComponent<vt::Text>();
    vt::Object& traffic = makeBody("Traffic", "Untagged");
    vt::Object& level = world.createObject("Level1");

    PickupScene() {
        gameplay.setEnabled(false);  // only its coin counter matters here
        gameplay.GamePlayCoinText = &coinText;
    }

    // A coin template as the levels carry one: switched off, a trigger, a model and particles.
    vt::Object& coinTemplate(int value = 1) {
        // The template gets the same parts as a live coin, including its own CoinColider. It is
        // switched off last, once it is fully built, so it cannot be picked up itself.
        vt::Object& t = world.createObject("CoinTemplate");
        auto& box = t.addComponent<vt::BoxCollider>();
        box.size = {3, 3, 3};
        box.setTrigger(true);
        t.addComponent<vt::AudioSource>().setPlayOnAwake(false);
        auto& c = t.addComponent<CoinColider>();
        c.coin = &world.createObject("Model", &t);
        c.Particals = &world.createObject("Particles", &t);
        c.Particals->setActive(false);
        c.coinValue = value;
        t.setActive(false);
        return t;
    }

    // The spawner hangs under `level`, so switching the level off reaches it too. Its position
    // must be set before the first frame, because the coin is copied to that place then.
    CoinGenrater& spawner(vt::Object& tpl, vt::Vec3 at) {
        vt::Object& o = world.createObject("CoinSpawner", &level);
        o.transform().setPosition(at);
        auto& g = o.addComponent<CoinGenrater>();
        g.Coin = &tpl;
        return g;
    }
};

TEST(CoinColider, aCoinPaysItsValueOnceAndGoesFiveSecondsLater) {
    PickupScene s;
    CoinGenrater& g = s.spawner(s.coinTemplate(), {0, 0, 40});
    s.frames(1);
    ASSERT_TRUE(g.coin);
    // A copied handle turns false once the coin is destroyed, which is how the end of the test
    // sees it go.
    vt::Handle<vt::Object> coin = g.coin;
    auto* colider = coin->getComponent<CoinColider>();
    EXPECT_LT(vt::distance(coin->transform().position(), {0, 0, 40}), 1e-4f);
    EXPECT_EQ(coin->parent(), nullptr) << "the copy stands at the top of the scene";
    // Traffic goes first, while the coin is still unpaid; after the player's pickup a count that
    // stayed put would prove nothing about the tag.
    s.driveInto(*coin, &s.traffic);
    EXPECT_EQ(s.gameplay.CurrentCoin, 0);
    s.driveInto(*coin);
    EXPECT_EQ(s.gameplay.CurrentCoin, 1);
    EXPECT_EQ(s.coinText.text(), "1");
    EXPECT_FALSE(colider->coin->activeSelf());
    EXPECT_TRUE(colider->Particals->activeSelf());
    // Backing out and in again while the particles play pays nothing more.
    s.driveAway();
    s.driveInto(*coin);
    EXPECT_EQ(s.gameplay.CurrentCoin, 1);
    // The two waits bracket the removal: with a delay of 5 s the coin must survive 4.7 s of
    // waiting and be gone after 5.1 s. The short drive out and back has to fit in the 0.3 s
    // margin.
    s.seconds(CoinColider::kGoesAfter - 0.3);
    EXPECT_TRUE(coin);
    s.seconds(0.4);
    EXPECT_FALSE(coin);
}

TEST(CoinColider, aCoinOfAHigherValuePaysThatValue) {
    PickupScene s;
    CoinGenrater& g = s.spawner(s.coinTemplate(5), {0, 0, 40});
    // Starting from 3 shows that the value is added to the count: 3 + 5 gives 8.
    s.gameplay.CoinUpdate(3);
    s.frames(1);
    s.driveInto(*g.coin);
    EXPECT_EQ(s.gameplay.CurrentCoin, 8);
    EXPECT_EQ(s.coinText.text(), "8");
}

struct RespawnCase {
    double takenAt;  // seconds after the start
    double backAt;
};

// Checks fall at 30 s and 60 s after the start, and a check only refills a coin taken at least 5 s
// earlier. Taken at 2 s, the coin is back at 30. Taken at 27 s, only 3 s have passed at 30, so it
// waits until 60. Taken at 24 s, 6 s have passed and 30 is enough.
TEST(CoinGenrater, aTakenCoinIsBackAtTheFirstCheckFallingFiveSecondsOrMoreAfterThePickup) {
    for (RespawnCase c : {RespawnCase{2, 30}, RespawnCase{27, 60}, RespawnCase{24, 30}}) {
        PickupScene s;
        CoinGenrater& g = s.spawner(s.coinTemplate(), {0, 0, 40});
        s.frames(1);
        const double start = s.now();
        while (s.now() < start + c.takenAt) s.frames(1);
        vt::Handle<vt::Object> first = g.coin;
        s.driveInto(*first);
        // The player has to leave, or the new coin would appear around him and blur which entry
        // paid.
        s.driveAway();
        ASSERT_EQ(s.gameplay.CurrentCoin, 1) << c.takenAt;
        while (s.now() < start + c.backAt - 0.1) s.frames(1);
        EXPECT_FALSE(g.coin) << "taken at " << c.takenAt << ": not back before " << c.backAt;
        s.seconds(0.2);
        ASSERT_TRUE(g.coin) << "taken at " << c.takenAt << ": back at " << c.backAt;
        EXPECT_NE(g.coin.get(), first.get());
        EXPECT_TRUE(g.coin->activeSelf());
        s.driveInto(*g.coin);
        EXPECT_EQ(s.gameplay.CurrentCoin, 2) << "the new coin pays";
    }
}

TEST(CoinGenrater, aCoinLeftStandingIsNotCopiedAgain) {
    PickupScene s;
    CoinGenrater& g = s.spawner(s.coinTemplate(), {0, 0, 40});
    s.frames(1);
    vt::Handle<vt::Object> first = g.coin;
    // Long enough to cover the checks at 30 s and 60 s.
    s.seconds(65);
    EXPECT_EQ(g.coin.get(), first.get());
    // The template carries a CoinColider as well, so a count of one relies on the search passing
    // over switched-off objects.
    EXPECT_EQ(s.world.findAll<CoinColider>().size(), 1u);
}

TEST(CoinGenrater, switchingTheLevelOffTakesItsCoinAtOnce) {
    PickupScene s;
    CoinGenrater& g = s.spawner(s.coinTemplate(), {0, 0, 40});
    s.frames(1);
    vt::Handle<vt::Object> coin = g.coin;
    ASSERT_TRUE(coin);
    s.level.setActive(false);
    // Destruction may be finished already or still pending at this point, and either counts as
    // taken.
    EXPECT_TRUE(!coin || coin->isDestroying());
    s.seconds(31);
    EXPECT_TRUE(s.world.findAll<CoinColider>().empty()) << "no check runs while the level is off";
}

// The gauge and the button carry the tags the bottle looks for, while the zone is handed its
// button directly. The button starts disabled so that a bottle enabling it shows.
struct NitroScene : PickupScene {
    vt::Object& buttonObject = world.createObject("NitroButton");
    vt::Button& button = buttonObject.addComponent<vt::Button>();
    vt::Object& gaugeObject = world.createObject("NitroGauge");
    vt::Image& gauge = gaugeObject.addComponent<vt::Image>();
    vt::Object& bottle = world.createObject("Bottle");
    vt::Object& zone = world.createObject("NosOffZone");
    vt::AudioSource& cheers = addHappySound();

    NitroScene() {
        buttonObject.setTag("nosbutton");
        gaugeObject.setTag("nosred");
        button.interactable = false;
        addTrigger(bottle, {0, 0, 40});
        bottle.addComponent<pickupnos>().rotationDirection = {0, 90, 0};
        addTrigger(zone, {0, 0, 120});
        zone.addComponent<NosOff>().NosButton = &button;
        frames(1);
    }
};

TEST(pickupnos, aBottleFillsTheGaugeToExactlyOneWhateverItsFillAndEnablesTheButton) {
    for (float fill : {0.0f, 0.37f, 0.999f, 1.0f}) {
        NitroScene s;
        // The starting fills include nearly full and full, so a bottle that added an amount
        // instead of setting the gauge would miss exactly 1.
        s.gauge.setFillAmount(fill);
        s.driveInto(s.bottle);
        EXPECT_EQ(s.gauge.fillAmount(), 1.0f) << fill;
        EXPECT_TRUE(s.button.interactable) << fill;
        EXPECT_FALSE(s.bottle.activeSelf()) << fill << ": bottles do not come back";
        EXPECT_TRUE(s.cheers.isPlaying() && s.cheers.clip().name() == "nitro") << fill;
    }
}

TEST(pickupnos, withoutANitroButtonTheGaugeIsLeftAloneAndTheBottleStillGoes) {
    NitroScene s;
    // The scene has already run a frame with the tag in place, so this passes only if the button
    // is looked up at the pickup and not remembered from the start.
    s.buttonObject.setTag("Untagged");
    s.gauge.setFillAmount(0.25f);
    s.driveInto(s.bottle);
    EXPECT_EQ(s.gauge.fillAmount(), 0.25f);
    EXPECT_FALSE(s.button.interactable);
    EXPECT_FALSE(s.bottle.activeSelf());
}

TEST(pickupnos, aBottleSpinsAboutItsOwnAxesAtItsRate) {
    NitroScene s;
    auto yaw = [&] {
        const vt::Vec3 f = s.bottle.transform().forward();
        // Heading in degrees from the forward vector. It would wrap at 180, but a quarter turn
        // from near 0 stays clear of that.
        return std::atan2(f.x, f.z) * vt::kRad2Deg;
    };
    const float before = yaw();
    s.seconds(1);
    EXPECT_NEAR(yaw() - before, 90.0f, 0.5f);
}

TEST(NosOff, theZoneDisablesTheButtonAndTheNextBottleEnablesItAgain) {
    NitroScene s;
    // Enabled by hand, because the scene starts with the button off and the zone would have
    // nothing to change.
    s.button.interactable = true;
    s.driveInto(s.zone, &s.traffic);
    EXPECT_TRUE(s.button.interactable);
    s.driveInto(s.zone);
    EXPECT_FALSE(s.button.interactable);
    EXPECT_TRUE(s.zone.activeSelf()) << "the zone stays";
    s.driveInto(s.bottle);
    EXPECT_TRUE(s.button.interactable);
}

TEST(Pickups, otherCollidersPassThroughBottlesWithoutEffect) {
    NitroScene s;
    s.gauge.setFillAmount(0.2f);
    s.driveInto(s.bottle, &s.traffic);
    EXPECT_TRUE(s.bottle.activeSelf());
    EXPECT_EQ(s.gauge.fillAmount(), 0.2f);
    EXPECT_FALSE(s.button.interactable);
}

TEST(CoinAddController, aFreeModeCoinRemovesItselfAndPaysNothing) {
    PickupScene s;
    vt::Object& coin = s.world.createObject("FreeCoin");
    s.addTrigger(coin, {0, 0, 40});
    coin.addComponent<CoinAddController>().GameplayController = &s.controllerObject;
    vt::Handle<vt::Object> handle = &coin;
    s.frames(1);
    s.driveInto(coin, &s.traffic);
    EXPECT_TRUE(handle);
    s.driveInto(coin);
    // The removal is given a frame to take effect before the handle is read.
    s.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(s.gameplay.CurrentCoin, 0);
}

}  // namespace
}  // namespace game::test
