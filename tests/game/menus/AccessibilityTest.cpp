// The accessibility panel and how the presets read from the store.
#include <gtest/gtest.h>

#include <vector>

#include "MenuRig.hpp"
#include "game/menus/AccessibilitySetting.hpp"
#include "game/menus/MenuSettings.hpp"
#include "game/services/Accessibility.hpp"
#include "game/services/StoredKeys.hpp"

namespace game::test {
namespace {

namespace a11y = game::accessibility;

// Checks that a preset counts as on only when its stored value is exactly one, and that the
// panel's ticks and presses follow the same rule. AccessPanel writes the wanted values into the
// rig's settings first, then adds the component and its ticks, and steps the rig once so the panel
// opens on what is stored. Tests then press through TogglePreset() and compare the ticks with the
// store. The rig is the first member because the panel object is made from it.
struct AccessPanel {
    MenuRig rig;
    vt::Object& panel = rig.make("AccessibilityPanel");
    std::vector<vt::Object*> ticks;
    AccessibilitySetting* access = nullptr;

    explicit AccessPanel(std::vector<std::pair<a11y::Preset, int>> stored = {}, int tickCount = a11y::PresetCount) {
        for (auto [p, v] : stored) rig.settings.set(a11y::presetKeys[p], v);
        access = &panel.addComponent<AccessibilitySetting>();
        for (int i = 0; i < tickCount; ++i) {
            ticks.push_back(&rig.make("Tick" + std::to_string(i), false));
            access->Ticks.emplace_back(ticks.back());
        }
        rig.step();
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* t : ticks) out.push_back(t->activeSelf());
        return out;
    }
};

TEST(AccessibilityPresets, aStoredValueReadsOnOnlyWhenItIsOne) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
        std::size_t logLines;
    };
    for (const Case c : {Case{-1, false, 0}, Case{0, false, 0}, Case{1, true, 0}, Case{7, false, 1}, Case{-3, false, 1}}) {
        SCOPED_TRACE(c.stored);
        MenuRig rig;
        if (c.stored != -1) rig.settings.set(keys::LargeHudText, c.stored);
        // The capture starts after the value is written, so the count covers the read alone: 0 and
        // a missing key are silent, while 7 and -3 each log one line.
        vt::LogCapture log;
        EXPECT_EQ(a11y::isOn(rig.world, a11y::LargeText), c.on);
        EXPECT_EQ(log.lines().size(), c.logLines);
        EXPECT_FALSE(a11y::isOn(rig.world, a11y::ReducedMotion)) << "the others stay off";
    }
    MenuRig rig;
    // Written through the raw name, since the key is otherwise used with ints; a float 1.0 must
    // not pass as the int 1.
    rig.settings.setFloat(keys::ReducedMotion.name, 1.0f);
    EXPECT_FALSE(a11y::isOn(rig.world, a11y::ReducedMotion)) << "a float under the key is not a switch";
    vt::World bare;
    EXPECT_FALSE(a11y::isOn(bare, a11y::AutoAccelerate)) << "no store: everything off";
}

TEST(AccessibilityPanel, opensOnTheStoredTicksAndEachPressFlipsOnePresetInTheStore) {
    AccessPanel p({{a11y::OneHanded, 1}, {a11y::LargeText, 1}});
    EXPECT_EQ(p.shown(), (std::vector<bool>{false, false, true, false, true, false, false}));
    // Each preset is pressed once, so the final row is the opening one inverted: 2 and 4 go from 1
    // to 0, the other five from unset to 1.
    for (int i = 0; i < a11y::PresetCount; ++i) {
        SCOPED_TRACE(i);
        const bool before = p.rig.settings.get(a11y::presetKeys[i]) == 1;
        p.access->TogglePreset(i);
        EXPECT_EQ(p.rig.settings.get(a11y::presetKeys[i]), before ? 0 : 1);
        EXPECT_EQ(p.ticks[std::size_t(i)]->activeSelf(), !before);
    }
    EXPECT_EQ(p.shown(), (std::vector<bool>{true, true, false, true, false, true, true}));
}

TEST(AccessibilityPanel, aDamagedValueShowsOffAndAPressTurnsItOn) {
    // Opened before the panel is built so that a report made while it opens is caught too.
    vt::LogCapture log;
    AccessPanel p({{a11y::ColourSafe, 42}});
    EXPECT_FALSE(p.ticks[a11y::ColourSafe]->activeSelf());
    // 42 counts as off, so the press stores 1 rather than 0.
    p.access->TogglePreset(a11y::ColourSafe);
    EXPECT_EQ(p.rig.settings.get(keys::ColourSafePalette), 1);
    EXPECT_TRUE(p.ticks[a11y::ColourSafe]->activeSelf());
    EXPECT_FALSE(log.lines().empty());
}

TEST(AccessibilityPanel, anUnknownPresetChangesNothingAndSaysSoOnce) {
    AccessPanel p;
    // Just below the range, the first index past its end, and far beyond it; the fresh capture in
    // each round pins one line per press.
    for (int bad : {-1, int(a11y::PresetCount), 99}) {
        vt::LogCapture log;
        p.access->TogglePreset(bad);
        EXPECT_EQ(log.lines().size(), 1u) << bad;
    }
    for (const auto& key : a11y::presetKeys) EXPECT_FALSE(p.rig.settings.has(key.name)) << key.name;
}

TEST(AccessibilityPanel, aShortTickListIsReportedAndTheTicksItHasStillShow) {
    vt::LogCapture log;
    AccessPanel p({{a11y::ReducedMotion, 1}}, 2);
    // Counted before the press below, so this one line comes from opening with two ticks for seven
    // presets.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(p.shown(), (std::vector<bool>{true, false}));
    p.access->TogglePreset(a11y::LargeText);
    EXPECT_EQ(p.rig.settings.get(keys::LargeHudText), 1) << "a preset without a tick is still stored";
}

TEST(AccessibilityPanel, theSettingsButtonOpensItAndOkClosesIt) {
    AccessPanel p;
    p.panel.setActive(false);
    auto& settings = p.rig.make("SettingsPanel").addComponent<MenuSettings>();
    settings.AccessibilityPanel = &p.panel;
    p.rig.step();
    settings.Accessibility();
    EXPECT_TRUE(p.panel.activeSelf());
    p.access->Ok();
    EXPECT_FALSE(p.panel.activeSelf());
}

}  // namespace
}  // namespace game::test
