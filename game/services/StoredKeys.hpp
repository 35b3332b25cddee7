#pragma once
// Every stored-settings key of the game, with its type and the default its reads pass. This is
// the save format: names are spelled exactly as stored, misspellings included, and a key is
// declared here once and nowhere else (tools/checks/stored-keys.sh checks that).
// Keys that nothing reads take 0, the store's own default.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/settings/StoredKey.hpp"

namespace game::keys {

using IntKey = vt::StoredKey<std::int32_t>;
using FloatKey = vt::StoredKey<float>;
using TextKey = vt::StoredKey<std::string_view>;
using IntKeyFamily = vt::StoredKeyFamily<std::int32_t>;
using TextKeyFamily = vt::StoredKeyFamily<std::string_view>;

// The coin balance; it never goes below 0.
inline constexpr IntKey BusTotalCoins{"BusTotalCoins", 0};
// Highest open level of the level list: levels 0 to lockFrom can be played.
inline constexpr IntKey lockFrom{"lockFrom", 0};
// Level (0-based) and vehicle (0 to 10) the gameplay scene plays.
inline constexpr IntKey SelectedTask{"SelectedTask", 0};
inline constexpr IntKey SelectedBus{"SelectedBus", 0};
inline constexpr IntKey SelectedEnv{"SelectedEnv", 0};
// "Carrer" or "Free".
inline constexpr TextKey Mode{"Mode", ""};
// 1: the main menu opens onto the career path. Behaviours reach it through
// PlayerPrefStrings::Restart, which starts as this name.
inline constexpr IntKey Restart{"Restart", 0};
// "Dpad", "Gyro" or "Steer".
inline constexpr TextKey ControlType{"ControlType", "Dpad"};
// "Fastest", "Fast" or "Simple". The gameplay controller reads it with this default; the settings
// panel passes "Fastest" itself, since it treats a first run as the cheapest preset.
inline constexpr TextKey QualitySetting{"QualitySetting", "Simple"};
inline constexpr std::string_view QualitySettingMenuDefault = "Fastest";
inline constexpr FloatKey MasterVolume{"MasterVolume", 0.5f};
// The three volumes under the master, 0 to 1: menu music and ambience, every other effect, and
// the player's engine. Full until the player turns one down, so the master alone sets the level.
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};
inline constexpr FloatKey EffectsVolume{"EffectsVolume", 1.0f};
inline constexpr FloatKey EngineVolume{"EngineVolume", 1.0f};
// The day the daily reward was last collected; empty: never.
inline constexpr TextKey DailyReward{"DailyReward", ""};
inline constexpr IntKey RateUsNow{"RateUsNow", 0};
// 0 until the camera is first switched, then 11.
inline constexpr IntKey firsttimeHelp{"firsttimeHelp", 0};
inline constexpr int kHelpSeen = 11;  // the value firsttimeHelp takes once the help has been seen

// "Car0" to "Car10": 1 owned. Vehicle 0 is owned from the start.
inline constexpr IntKeyFamily Car{.prefix = "Car", .defaultValue = 0, .specialIndex = 0, .specialDefault = 1};
inline constexpr int kVehicleCount = 11;
// "UnlockCarIndex" + vehicle index.
inline constexpr IntKeyFamily UnlockCarIndex{"UnlockCarIndex", 0};
// "LockBus1", "LockBus2": 1 after vehicle panel item 1 or 2 was bought. Never read.
inline constexpr IntKeyFamily LockBus{"LockBus", 0};
inline constexpr IntKey LockEnv1{"LockEnv1", 0};
// "Star" + level index: stars lit on that level's tile. Never written, so always 0.
inline constexpr IntKeyFamily Star{"Star", 0};
inline constexpr IntKey RainSet{"RainSet", 0};
// Set to 2 when the mountain environment is chosen. Never read.
inline constexpr IntKey Jungle{"Jungle", 0};
// 1 after the memory-size quality panel was confirmed. Never read.
inline constexpr IntKey RamSelectionPanel{"RamSelectionPanel", 0};

// The ten-level flow.
inline constexpr IntKey UnlockedLevels{"UnlockedLevels", 0};
// Never read.
inline constexpr IntKey SelectedLevel{"SelectedLevel", 0};
inline constexpr IntKey levelTwo{"levelTwo", 0};
inline constexpr IntKey levelThere{"levelThere", 0};
inline constexpr IntKey levelFour{"levelFour", 0};
inline constexpr IntKey levelFive{"levelFive", 0};
inline constexpr IntKey levelSix{"levelSix", 0};
inline constexpr IntKey levelSeven{"levelSeven", 0};
inline constexpr IntKey levelEight{"levelEight", 0};
inline constexpr IntKey levelNine{"levelNine", 0};
inline constexpr IntKey levelTen{"levelTen", 0};
// 1: that level of the ten-level flow is open; entry 0 is level 2.
inline constexpr std::array<IntKey, 9> tenLevelUnlocks{levelTwo,   levelThere, levelFour, levelFive, levelSix,
                                                       levelSeven, levelEight, levelNine, levelTen};

// The player's privacy choices: -1 not made yet, 0 no, 1 yes. Until both are made nothing is
// recorded and no ad shows, and the main menu opens on the consent screen.
inline constexpr int kConsentUnset = -1;
inline constexpr IntKey ConsentAnalytics{"ConsentAnalytics", kConsentUnset};
inline constexpr IntKey ConsentAds{"ConsentAds", kConsentUnset};
// Accessibility presets, 1 on. Reduced motion: the view never widens (nitro) and no cut-away
// camera swings in during slow motion. Auto-accelerate: the throttle is held unless braking.
// One-handed: the driving controls sit together in the bottom right corner. Colour-safe: the
// checkpoint, hazard and pickup palette that differs in shape and brightness, not hue alone.
// Larger HUD text: the HUD's text and its plates 1.4 times the size.
inline constexpr IntKey ReducedMotion{"ReducedMotion", 0};
inline constexpr IntKey AutoAccelerate{"AutoAccelerate", 0};
inline constexpr IntKey OneHandedControls{"OneHandedControls", 0};
inline constexpr IntKey ColourSafePalette{"ColourSafePalette", 0};
inline constexpr IntKey LargeHudText{"LargeHudText", 0};
// Sound made visible: the countdown beeps and the checkpoint tick flash the screen's edge, and
// the rain's call to clean the screen shows as a label on the wipe button.
inline constexpr IntKey SoundVisible{"SoundVisible", 0};
// High contrast: the HUD's plates opaque black, its text and symbols white or yellow, and a
// yellow outline round every control.
inline constexpr IntKey HighContrast{"HighContrast", 0};

// "BestTime" + level index: the fewest seconds a completion of that level has used; -1 none yet.
inline constexpr int kNoBestTime = -1;
inline constexpr IntKeyFamily BestTime{"BestTime", kNoBestTime};

// The player's controls, a family for each slot, indexed by the action (game/services/Controls.hpp):
// "BindKey" + action and "BindKeyAlt" + action hold a key by SDL's name, "BindPad" + action and
// "BindPadAlt" + action a pad button by its name ("A", "RB", "D-PAD UP"); empty is none. A key
// never written reads as the action's own default, not the family's.
inline constexpr TextKeyFamily BindKey{"BindKey", ""};
inline constexpr TextKeyFamily BindKeyAlt{"BindKeyAlt", ""};
inline constexpr TextKeyFamily BindPad{"BindPad", ""};
inline constexpr TextKeyFamily BindPadAlt{"BindPadAlt", ""};

// The ghost of the kept fastest run drives beside the player: 1 on (a fresh save), 0 off.
inline constexpr IntKey ShowGhost{"ShowGhost", 1};

// Written 0 by GameConstants::ResetAll. Never read.
inline constexpr IntKey FirstTime{"FirstTime", 0};

// Every key above with its type, so the store can check what it loads: a value of another type
// would read as the key's default and the next save would write that over the progress.
inline vt::DeclaredKeyTypes declaredTypes() {
    vt::DeclaredKeyTypes t;
    for (const IntKey& k : {BusTotalCoins, lockFrom, SelectedTask, SelectedBus, SelectedEnv, Restart, RateUsNow,
                            firsttimeHelp, LockEnv1, RainSet, Jungle, RamSelectionPanel, UnlockedLevels,
                            SelectedLevel, ConsentAnalytics, ConsentAds, ReducedMotion, AutoAccelerate,
                            OneHandedControls, ColourSafePalette, LargeHudText, SoundVisible, FirstTime})
        t.add(k);
    t.add(HighContrast);
    for (const IntKey& k : tenLevelUnlocks) t.add(k);
    for (const IntKeyFamily& f : {Car, UnlockCarIndex, LockBus, Star, BestTime}) t.add(f);
    for (const TextKey& k : {Mode, ControlType, QualitySetting, DailyReward}) t.add(k);
    for (const TextKeyFamily& f : {BindKey, BindKeyAlt, BindPad, BindPadAlt}) t.add(f);
    for (const FloatKey& k : {MasterVolume, MusicVolume, EffectsVolume, EngineVolume}) t.add(k);
    t.add(ShowGhost);
    return t;
}

}  // namespace game::keys
