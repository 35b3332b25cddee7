// The save format (stored names, kinds and defaults), shared statics, the audio-source helper and
// the click sound. The save-format cases spell every stored name on purpose: they are the second
// copy that a change to a declaration has to agree with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Game.hpp"
#include "game/services/Constantss.hpp"
#include "game/services/GameConstants.hpp"
#include "game/services/PlayerPrefStrings.hpp"
#include "game/services/SoundController.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace {

namespace keys = game::keys;

using game::Constantss;
using game::GameConstants;
using game::PlayerPrefStrings;

// The tests look at a clip's name and play state, not its sound, so the constant samples only have
// to give it some length.
vt::AudioClip clip(const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f)); }

// A declaration as the store sees it. The name is copied: a family member's key owns its name.
struct Declared {
    std::string name;
    // The alternative held here is the key's kind as well as its default, and the format test
    // compares both.
    vt::SettingValue def;
};
// One overload per key type, so the declaration itself picks the kind: an IntKey ends up as an
// int, a FloatKey as a float. An expected value of another kind then fails even when the numbers
// match.
Declared of(const keys::IntKey& k) { return {std::string(k.name), k.defaultValue}; }
Declared of(const keys::FloatKey& k) { return {std::string(k.name), k.defaultValue}; }
// The default is turned into a std::string so that it lands in the text alternative and the copy
// owns its characters.
Declared of(const keys::TextKey& k) { return {std::string(k.name), std::string(k.defaultValue)}; }

// `declared` is taken from the code under test, while `name` and `def` are typed by hand. Filling
// the last two from the declarations would make the comparison agree with itself.
struct FormatCase {
    Declared declared;
    const char* name;
    vt::SettingValue def;
};

// Puts the kind in front of the JSON form, so a failed comparison shows which of the two differs.
// JSON keeps the quotes round text, so an empty string prints as a visible pair of quotes.
std::string describe(const vt::SettingValue& v) {
    return std::string(vt::settingTypeName(v)) + " " +
           std::visit([](const auto& x) { return nlohmann::json(x).dump(); }, v);
}

// Values already saved are found by these names, so a renamed key leaves the player's old entry
// unread. Numbered families are sampled at a few indices instead of in full, such as Car at 0, 1
// and 10, which also covers a two-digit suffix.
TEST(SaveFormat, everyKeyIsDeclaredWithItsStoredNameKindAndDefault) {
    using std::string;
    // The type of each literal is part of the expectation: 0 stands for an int key, 1.0f for a
    // float key and string() for a text key. Writing 1 for a volume would fail on the kind.
    const FormatCase cases[] = {
        {of(keys::BusTotalCoins), "BusTotalCoins", 0},
        {of(keys::lockFrom), "lockFrom", 0},
        {of(keys::SelectedTask), "SelectedTask", 0},
        {of(keys::SelectedBus), "SelectedBus", 0},
        {of(keys::SelectedEnv), "SelectedEnv", 0},
        {of(keys::Mode), "Mode", string()},
        {of(keys::Restart), "Restart", 0},
        {of(keys::ControlType), "ControlType", string("Dpad")},
        {of(keys::QualitySetting), "QualitySetting", string("Simple")},
        {of(keys::MasterVolume), "MasterVolume", 0.5f},
        {of(keys::MusicVolume), "MusicVolume", 1.0f},
        {of(keys::EffectsVolume), "EffectsVolume", 1.0f},
        {of(keys::EngineVolume), "EngineVolume", 1.0f},
        {of(keys::DailyReward), "DailyReward", string()},
        {of(keys::RateUsNow), "RateUsNow", 0},
        {of(keys::firsttimeHelp), "firsttimeHelp", 0},
        {of(keys::Car(0)), "Car0", 1},
        {of(keys::Car(1)), "Car1", 0},
        {of(keys::Car(10)), "Car10", 0},
        {of(keys::UnlockCarIndex(0)), "UnlockCarIndex0", 0},
        {of(keys::UnlockCarIndex(7)), "UnlockCarIndex7", 0},
        {of(keys::LockBus(1)), "LockBus1", 0},
        {of(keys::LockBus(2)), "LockBus2", 0},
        {of(keys::LockEnv1), "LockEnv1", 0},
        {of(keys::Star(0)), "Star0", 0},
        {of(keys::Star(19)), "Star19", 0},
        {of(keys::RainSet), "RainSet", 0},
        {of(keys::Jungle), "Jungle", 0},
        {of(keys::RamSelectionPanel), "RamSelectionPanel", 0},
        {of(keys::UnlockedLevels), "UnlockedLevels", 0},
        {of(keys::SelectedLevel), "SelectedLevel", 0},
        {of(keys::levelTwo), "levelTwo", 0},
        {of(keys::levelThere), "levelThere", 0},
        {of(keys::levelFour), "levelFour", 0},
        {of(keys::levelFive), "levelFive", 0},
        {of(keys::levelSix), "levelSix", 0},
        {of(keys::levelSeven), "levelSeven", 0},
        {of(keys::levelEight), "levelEight", 0},
        {of(keys::levelNine), "levelNine", 0},
        {of(keys::levelTen), "levelTen", 0},
        {of(keys::FirstTime), "FirstTime", 0},
        {of(keys::ConsentAnalytics), "ConsentAnalytics", -1},
        {of(keys::ConsentAds), "ConsentAds", -1},
        {of(keys::ReducedMotion), "ReducedMotion", 0},
        {of(keys::SoundVisible), "SoundVisible", 0},
        {of(keys::AutoAccelerate), "AutoAccelerate", 0},
        {of(keys::OneHandedControls), "OneHandedControls", 0},
        {of(keys::ColourSafePalette), "ColourSafePalette", 0},
        {of(keys::LargeHudText), "LargeHudText", 0},
        {of(keys::BindKey(0)), "BindKey0", string()},
        {of(keys::BindKeyAlt(16)), "BindKeyAlt16", string()},
        {of(keys::BindPad(3)), "BindPad3", string()},
        {of(keys::BindPadAlt(10)), "BindPadAlt10", string()},
        {of(keys::HighContrast), "HighContrast", 0},
        {of(keys::ShowGhost), "ShowGhost", 1},
    };
    // The types the store checks a loaded file against are the same declarations, every key.
    const vt::DeclaredKeyTypes types = game::storedKeyTypes();
    // Each case is checked three ways: the name, the default with its kind, and the kind listed in
    // the store's own table. The last is looked up by the hand-written name, so the table is held
    // to the same spelling as the declaration.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(c.declared.name, c.name);
        EXPECT_EQ(describe(c.declared.def), describe(c.def)) << c.name;
        // The table's answer is compared with the position of the held alternative in the
        // SettingValue variant, so both sides have to number the kinds alike.
        EXPECT_EQ(types.typeOf(c.name), c.def.index()) << c.name;
    }
    // One key per ten-level flow level, from level 2 on, in order.
    const std::string_view tenLevel[] = {"levelTwo",   "levelThere", "levelFour", "levelFive", "levelSix",
                                         "levelSeven", "levelEight", "levelNine", "levelTen"};
    // This has to stop the test on a mismatch, because the loop below indexes both arrays up to
    // the length of the hand-written one and would run past a shorter tenLevelUnlocks.
    ASSERT_EQ(keys::tenLevelUnlocks.size(), std::size(tenLevel));
    // Order matters as well as content: entry i belongs to level i + 2, so entry 0 is levelTwo and
    // entry 8 is levelTen.
    for (std::size_t i = 0; i < std::size(tenLevel); ++i)
        EXPECT_EQ(keys::tenLevelUnlocks[i].name, tenLevel[i]);
    // Only vehicle 0 is owned on a fresh install.
    for (int n = 0; n < keys::kVehicleCount; ++n)
        EXPECT_EQ(keys::Car(n).defaultValue, n == 0 ? 1 : 0) << keys::Car(n).name;
}

// The name can be reached through the static string, through restartKey() and through the declared
// key. Writing through one and reading through another shows that they lead to one entry, which
// comparing names alone would not.
TEST(SaveFormat, theRestartStaticNamesTheDeclaredKey) {
    vt::World world;
    auto& s = world.addService(std::make_unique<vt::Settings>(world));
    EXPECT_EQ(PlayerPrefStrings::Restart, keys::Restart.name);
    EXPECT_EQ(PlayerPrefStrings::restartKey().name, keys::Restart.name);
    // Nothing has been stored yet, so this read falls through to the default carried by the key
    // that restartKey() returns.
    EXPECT_EQ(s.get(PlayerPrefStrings::restartKey()), keys::Restart.defaultValue);
    s.set(PlayerPrefStrings::restartKey(), 1);
    EXPECT_EQ(s.get(keys::Restart), 1);
}

TEST(SaveFormat, whatAFrontEndChoosesAndReadsThroughTheGamesFaceGoesThroughTheDeclaredKeys) {
    vt::World world;
    auto& s = world.addService(std::make_unique<vt::Settings>(world));
    game::chooseLevel(world, 7, 3);
    EXPECT_EQ(s.get(keys::SelectedTask), 7);
    EXPECT_EQ(s.get(keys::SelectedBus), 3);
    // Either argument may be left out, and an empty one must not touch its stored value. The level
    // goes from 7 to 12 here, and the next call passes only vehicle 9, so finding 12 afterwards
    // shows that the missing level did not overwrite it.
    game::chooseLevel(world, 12, std::nullopt);
    game::chooseLevel(world, std::nullopt, 9);
    EXPECT_EQ(s.get(keys::SelectedTask), 12);
    EXPECT_EQ(s.get(keys::SelectedBus), 9);
    // The balance and lock are written straight to the store and read back through the game's own
    // functions, the opposite direction to the choices above.
    s.set(keys::BusTotalCoins, 340);
    s.set(keys::lockFrom, 5);
    EXPECT_EQ(game::coinBalance(world), 340);
    const game::LevelOutcome o = game::LevelWatch(world).read();
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.vehicle, 9);
    EXPECT_EQ(o.balance, 340);
    EXPECT_EQ(o.lockFrom, 5);
    EXPECT_FALSE(o.over) << "no gameplay scene is loaded";
    EXPECT_EQ(o.outcome, "playing");
}

// Gives each test a settings directory of its own on disk that starts empty. A test can open it
// from one world after another, which stands for closing and restarting the game.
class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's directory.
        // Tests within one process share the path, so they rely on it being emptied between them.
        dir = std::filesystem::temp_directory_path() / ("vortrel_save_format_" + std::to_string(::getpid()));
        // A run that was killed never reached TearDown, and its files would be found here if the
        // process id came round again. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Worlds are locals of the test body, so they are already destroyed when this runs and nothing
    // is still using the directory.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The world takes ownership of the store, so the returned reference is good only while that
    // world lives.
    vt::Settings& open(vt::World& world) {
        return world.addService(std::make_unique<vt::Settings>(world, dir.string()));
    }
    std::filesystem::path dir;
};

TEST_F(FreshInstall, readsNoBalanceOnlyLevelZeroOpenVehicleZeroOwnedDpadHalfVolumeAndNoDailyReward) {
    vt::World world;
    const vt::Settings& s = open(world);
    EXPECT_EQ(s.get(keys::BusTotalCoins), 0);
    EXPECT_EQ(s.get(keys::lockFrom), 0);
    EXPECT_EQ(s.get(keys::SelectedTask), 0);
    EXPECT_EQ(s.get(keys::SelectedBus), 0);
    EXPECT_EQ(s.get(keys::Car(0)), 1);
    for (int n = 1; n < keys::kVehicleCount; ++n) EXPECT_EQ(s.get(keys::Car(n)), 0) << n;
    EXPECT_EQ(s.get(keys::ControlType), "Dpad");
    EXPECT_EQ(s.get(keys::MasterVolume), 0.5f);
    EXPECT_EQ(s.get(keys::DailyReward), "");
    // DailyReward also defaults to an empty string, so the read above cannot tell an unset key
    // from one stored empty. Only has() can.
    EXPECT_FALSE(s.has(keys::DailyReward));
    // Comes after all the reads on purpose: a read hands back the default without storing it, so
    // the store must still be empty here.
    EXPECT_TRUE(s.values().empty());
}

TEST_F(FreshInstall, itsReadsWrittenBackThroughTheDeclarationsGiveTheseExactEntries) {
    {
        vt::World world;
        vt::Settings& s = open(world);
        // Each get yields a default, and setting it makes it a stored entry. A store that skipped
        // values equal to their default would leave entries out and fail the comparison below.
        for (const keys::IntKey& k : {keys::BusTotalCoins, keys::lockFrom}) s.set(k, s.get(k));
        for (int n = 0; n < keys::kVehicleCount; ++n) s.set(keys::Car(n), s.get(keys::Car(n)));
        s.set(keys::ControlType, s.get(keys::ControlType));
        s.set(keys::MasterVolume, s.get(keys::MasterVolume));
        // The file is read directly further down, so a failed write has to end the test here. The
        // enclosing block also ends the first world before a second one opens the same directory.
        ASSERT_TRUE(s.flush());
    }
    std::ifstream in(dir / "settings.json");
    ASSERT_TRUE(in) << "no settings.json in " << dir;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // value is not an object, so the next assertion reports it.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object() && file.contains("entries"));
    // The whole object is compared, so an extra entry fails as surely as a missing one. Car0 to
    // Car10 are written out, so a change to kVehicleCount needs a change here too. The JSON
    // library treats 0 and 0.0 as equal, which leaves the type field to tell an int from a float.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "BusTotalCoins": {"type": "int", "value": 0},
        "lockFrom": {"type": "int", "value": 0},
        "Car0": {"type": "int", "value": 1},
        "Car1": {"type": "int", "value": 0}, "Car2": {"type": "int", "value": 0},
        "Car3": {"type": "int", "value": 0}, "Car4": {"type": "int", "value": 0},
        "Car5": {"type": "int", "value": 0}, "Car6": {"type": "int", "value": 0},
        "Car7": {"type": "int", "value": 0}, "Car8": {"type": "int", "value": 0},
        "Car9": {"type": "int", "value": 0}, "Car10": {"type": "int", "value": 0},
        "ControlType": {"type": "string", "value": "Dpad"},
        "MasterVolume": {"type": "float", "value": 0.5}
    })");
    EXPECT_EQ(file["entries"], expected) << file.dump(2);

    // The next start reads the same through the declarations.
    vt::World world;
    const vt::Settings& s = open(world);
    EXPECT_EQ(s.get(keys::BusTotalCoins), 0);
    // From here the fallback passed in differs from the value expected, for example 0 against a
    // stored 1. A pass therefore shows that the value came from the file and not from a default.
    EXPECT_EQ(s.get(keys::Car(0), 0), 1);
    EXPECT_EQ(s.get(keys::Car(10), 1), 0);
    EXPECT_EQ(s.get(keys::ControlType, ""), "Dpad");
    EXPECT_EQ(s.get(keys::MasterVolume, 0.0f), 0.5f);
    EXPECT_FALSE(s.has(keys::DailyReward));
}

TEST(SharedStatics, aNewWorldPutsEveryStaticBackToItsInitialValue) {
    {
        // The statics belong to the process and not to a world, so the values set in this block
        // would outlive it unless something put them back.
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
    // Not every initial value is zero or false: showInterstitial starts true, LevelLockFrom at 1
    // and the ad status at "1". Clearing the statics to zero would not pass.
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

// FirstTime is declared with default 0, so a plain read gives 0 even if nothing was written. has()
// and the fallback of -1 are what show a real entry.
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
    // The source has to sit on the host itself and not on a child, since the caller passes the
    // object that is to carry it.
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
    // The clip is assigned before the first step because the source is expected to exist after
    // that step. The next test leaves the clip out and gets no source.
    controller.ButtonAudioClip = clip("click");
    world.step(1.0 / 60);
    ASSERT_TRUE(controller.ButtonAudioSource);
    EXPECT_FALSE(controller.ButtonAudioSource->isPlaying());
    // The handler is found by this text at run time, so renaming the method would still compile
    // and fail only here.
    world.sendMessage(sounds, "ButtonClick");
    EXPECT_TRUE(controller.ButtonAudioSource->isPlaying());
    // No step runs between the click and this check, so a sound started from the beginning still
    // stands at exactly 0.
    EXPECT_EQ(controller.ButtonAudioSource->time(), 0.0f);
}

TEST(ClickSound, withoutAClipThereIsNoSourceAndTheClickIsSilent) {
    vt::World world;
    auto& sounds = world.createObject("GameSounds");
    auto& controller = sounds.addComponent<game::SoundController>();
    world.step(1.0 / 60);
    EXPECT_FALSE(controller.ButtonAudioSource);
    EXPECT_EQ(sounds.getComponent<vt::AudioSource>(), nullptr);
    // Capture starts after the first step, so only lines written by the click itself count.
    vt::LogCapture log;
    world.sendMessage(sounds, "ButtonClick");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
