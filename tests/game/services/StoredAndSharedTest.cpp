// Shared statics, the audio-source helper and the click sound.
#include <gtest/gtest.h>

#include "audio/AudioSource.hpp"
#include "core/Log.hpp"
#include "core/World.hpp"
#include "services/Constantss.hpp"
#include "services/GameConstants.hpp"
#include "services/PlayerPrefStrings.hpp"
#include "services/SoundController.hpp"
#include "services/StoredKeys.hpp"
#include "settings/Settings.hpp"

namespace {

namespace keys = game::keys;

using game::Constantss;
using game::GameConstants;
using game::PlayerPrefStrings;

vt::AudioClip clip(const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f)); }

TEST(SharedStatics, aNewWorldPutsEveryStaticBackToItsInitialValue) {
    {
        vt::World world;
        PlayerPrefStrings::Restart = "changed";
        PlayerPrefStrings::Coins = "changed";
        Constantss::adsRemoteConfigStatus = "0";
        Constantss::isGamePaused = true;
        Constantss::isAdPlaying = true;
        Constantss::showInterstitial = false;
        GameConstants::LevelLockFrom = 9;
        GameConstants::LevelTime = 3.5f;
    }
    vt::World fresh;
    EXPECT_EQ(PlayerPrefStrings::Coins, "Coins");
    EXPECT_EQ(PlayerPrefStrings::Car, "Car");
    EXPECT_EQ(PlayerPrefStrings::SelectedCar, "SelectedCar");
    EXPECT_EQ(PlayerPrefStrings::Restart, "Restart");
    EXPECT_EQ(PlayerPrefStrings::WatchAdAtLevel, "WatchAdAtLevel");
    EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
    EXPECT_FALSE(Constantss::isGamePaused);
    EXPECT_FALSE(Constantss::isAdPlaying);
    EXPECT_TRUE(Constantss::showInterstitial);
    EXPECT_EQ(GameConstants::ExcavatorNo, 0);
    EXPECT_EQ(GameConstants::LevelTime, 0.0f);
    EXPECT_EQ(GameConstants::LevelNo, 0);
    EXPECT_EQ(GameConstants::LevelLockFrom, 1);
}

TEST(SharedStatics, resetAllWritesFirstTimeZero) {
    vt::World world;
    auto& s = world.addService(std::make_unique<vt::Settings>(world));
    GameConstants::ResetAll(world);
    EXPECT_TRUE(s.has(keys::FirstTime));
    EXPECT_EQ(s.get(keys::FirstTime, -1), 0);
}

TEST(CreateAudioSource, givesAStoppedOneShotSourceWithALinearRolloff) {
    vt::World world;
    auto& host = world.createObject("Host");
    vt::AudioSource& source = GameConstants::CreateAudioSource(clip("click"), host);
    EXPECT_EQ(&source.object(), &host);
    EXPECT_EQ(source.clip().name(), "click");
    EXPECT_FALSE(source.playOnAwake());
    EXPECT_FALSE(source.loop());
    EXPECT_EQ(source.rolloffMode(), vt::AudioRolloff::Linear);
    EXPECT_FALSE(source.isPlaying());
    // Switching the object off and on must not start it.
    host.setActive(false);
    host.setActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST(ClickSound, theMessageButtonClickPlaysTheClickFromTheStart) {
    vt::World world;
    auto& sounds = world.createObject("GameSounds");
    auto& controller = sounds.addComponent<game::SoundController>();
    controller.ButtonAudioClip = clip("click");
    world.step(1.0 / 60);
    ASSERT_TRUE(controller.ButtonAudioSource);
    EXPECT_FALSE(controller.ButtonAudioSource->isPlaying());
    world.sendMessage(sounds, "ButtonClick");
    EXPECT_TRUE(controller.ButtonAudioSource->isPlaying());
    EXPECT_EQ(controller.ButtonAudioSource->time(), 0.0f);
}

TEST(ClickSound, withoutAClipThereIsNoSourceAndTheClickIsSilent) {
    vt::World world;
    auto& sounds = world.createObject("GameSounds");
    auto& controller = sounds.addComponent<game::SoundController>();
    world.step(1.0 / 60);
    EXPECT_FALSE(controller.ButtonAudioSource);
    EXPECT_EQ(sounds.getComponent<vt::AudioSource>(), nullptr);
    vt::LogCapture log;
    world.sendMessage(sounds, "ButtonClick");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
