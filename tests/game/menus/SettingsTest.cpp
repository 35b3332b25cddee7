// The settings panel and the memory-size presets.
#include <gtest/gtest.h>

#include <optional>

#include "MenuRig.hpp"
#include "game/menus/MenuSettings.hpp"
#include "game/menus/RamSelectionSetting.hpp"
#include "game/menus/SoundMixSetting.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Slider.hpp"

namespace game::test {
namespace {

namespace keys = game::keys;

// The three fixtures here follow one pattern: write the stored values, attach the panel's
// component, wire its fields, then run one frame in which the panel reads the store. The tests
// then call the handlers directly and compare the sliders or ticks, the mixer and the store, which
// must agree after each change. In this fixture the panel starts shown and the main menu hidden,
// so going back has to flip both. A second fixture stands for a later visit, with its own world
// and only the values handed to it.
struct SettingsPanel {
    MenuRig rig;
    vt::Object& menu = rig.make("MainPanel", false);
    vt::Object& panel = rig.make("SettingsPanel");
    vt::Slider& slider = rig.make("Volume").addComponent<vt::Slider>();
    vt::AudioSource& music = rig.make("Music").addComponent<vt::AudioSource>();
    vt::Object& dpad = rig.make("DpadTick");
    vt::Object& gyro = rig.make("GyroTick");
    vt::Object& steer = rig.make("SteerTick");
    vt::Object& graphics = rig.make("Graphics", false);
    MenuSettings* settings = nullptr;

    // A negative volume or a null control type leaves that key unstored, so the panel falls back
    // to its default. Zero is a real volume and does get stored.
    explicit SettingsPanel(float stored = -1, const char* control = nullptr) {
        if (stored >= 0) rig.settings.set(keys::MasterVolume, stored);
        if (control) rig.settings.set(keys::ControlType, control);
        settings = &panel.addComponent<MenuSettings>();
        settings->Mainmenu = &menu;
        settings->Settings = &panel;
        settings->VolumeSlider = &slider;
        settings->Sounds = &music;
        settings->DpadTick = &dpad;
        settings->GyroTick = &gyro;
        settings->SteerTick = &steer;
        settings->GraphicsPanel = &graphics;
        // The slider calls VolumeControl by name whenever its value changes with notification.
        // Mute relies on this link: it moves the slider, and the handler then silences the
        // listener.
        slider.onValueChanged.push_back(vt::Binding::to(panel, "VolumeControl"));
        rig.step();
    }
    float master() { return rig.world.service<vt::AudioMixer>().masterVolume(); }
};

TEST(MenuSettings, theSliderAndTheListenerStartAtTheStoredVolume) {
    for (const auto& [stored, expected] : {std::pair{-1.0f, 0.5f}, std::pair{0.8f, 0.8f}, std::pair{0.0f, 0.0f}}) {
        SettingsPanel p(stored);
        EXPECT_FLOAT_EQ(p.slider.value(), expected) << stored;
        EXPECT_FLOAT_EQ(p.master(), expected) << stored;
    }
}

TEST(MenuSettings, movingTheSliderSetsTheMusicTheListenerAndTheStore) {
    SettingsPanel p;
    p.slider.setValue(0.8f);
    // The binding has already run the handler on setValue, so this direct call repeats it with the
    // same value. The repeat must change nothing.
    p.settings->VolumeControl();
    EXPECT_FLOAT_EQ(p.music.volume(), 0.8f);
    EXPECT_FLOAT_EQ(p.master(), 0.8f);
    EXPECT_FLOAT_EQ(p.rig.settings.get(keys::MasterVolume), 0.8f);
}

// Mute moves the slider to 0 as a drag would, so the slider's own handler mutes the listener at
// once: a mute that left the sound up until the next visit would be no mute.
TEST(MenuSettings, muteSilencesTheMusicAndTheListenerAtOnceAndStoresZeroForTheNextVisit) {
    SettingsPanel p(0.7f);
    // The music is raised first, so the silence checked below has to come from Mute and not from
    // the source's starting state. The assertion after it does the same for the listener.
    p.music.setVolume(0.7f);
    ASSERT_FLOAT_EQ(p.master(), 0.7f);
    p.settings->Mute();
    EXPECT_FLOAT_EQ(p.music.volume(), 0);
    EXPECT_FLOAT_EQ(p.slider.value(), 0);
    EXPECT_FLOAT_EQ(p.rig.settings.get(keys::MasterVolume), 0);
    EXPECT_FLOAT_EQ(p.master(), 0);
    // This panel lives in a fresh world, so the stored zero is carried over by hand. It must be
    // read as a volume of 0 and not as a missing value, which would give 0.5.
    SettingsPanel next(p.rig.settings.get(keys::MasterVolume));
    EXPECT_FLOAT_EQ(next.slider.value(), 0);
    EXPECT_FLOAT_EQ(next.master(), 0);
}

TEST(MenuSettings, okGoesBackToTheMainMenu) {
    SettingsPanel p;
    p.settings->Ok();
    EXPECT_FALSE(p.panel.activeSelf());
    EXPECT_TRUE(p.menu.activeSelf());
}

TEST(MenuSettings, theControlTypeIsTickedAsStoredAndChangedOnlyToAKnownOne) {
    struct Case {
        const char* stored;  // nullptr: never stored
        int tick;            // 0 buttons, 1 tilt, 2 wheel
    };
    // A type never stored ticks the buttons, but a stored text that is not recognised ticks the
    // wheel. All three ticks are compared in each case, so exactly one may be on.
    for (const Case c : {Case{nullptr, 0}, Case{"Dpad", 0}, Case{"Gyro", 1}, Case{"Steer", 2}, Case{"Other", 2}}) {
        SettingsPanel p(-1, c.stored);
        EXPECT_EQ(p.dpad.activeSelf(), c.tick == 0) << (c.stored ? c.stored : "none");
        EXPECT_EQ(p.gyro.activeSelf(), c.tick == 1) << (c.stored ? c.stored : "none");
        EXPECT_EQ(p.steer.activeSelf(), c.tick == 2) << (c.stored ? c.stored : "none");
    }
    SettingsPanel p;
    p.settings->SetControlType("Gyro");
    EXPECT_EQ(p.rig.settings.get(keys::ControlType), "Gyro");
    EXPECT_TRUE(p.gyro.activeSelf());
    vt::LogCapture log;
    // Reading puts up with an unknown type, but setting one does not: the call logs a single line
    // and leaves the earlier "Gyro" in the store.
    p.settings->SetControlType("rm -rf");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(p.rig.settings.get(keys::ControlType), "Gyro");
    p.settings->Graphics();
    EXPECT_TRUE(p.graphics.activeSelf());
}

// All three ticks start shown, so the panel has to switch two of them off before a single one is
// left. The stored preset goes in before the component is attached, as its first frame reads it.
struct Presets {
    MenuRig rig;
    vt::Object& panel = rig.make("Graphics");
    vt::Object& tick1 = rig.make("Tick1");
    vt::Object& tick2 = rig.make("Tick2");
    vt::Object& tick3 = rig.make("Tick3");
    RamSelectionSetting* ram = nullptr;

    explicit Presets(const char* stored) {
        if (stored) rig.settings.set(keys::QualitySetting, stored);
        ram = &panel.addComponent<RamSelectionSetting>();
        ram->Tick1GB = &tick1;
        ram->Tick2GB = &tick2;
        ram->Tick3GB = &tick3;
        rig.step();
    }
    // This gives the lowest tick that is on, or 0 for none. With ticks 2 and 3 both shown it would
    // still answer 2, so the tests pair it with ticks() being 1.
    int ticked() const { return tick1.activeSelf() ? 1 : tick2.activeSelf() ? 2 : tick3.activeSelf() ? 3 : 0; }
    int ticks() const { return int(tick1.activeSelf()) + int(tick2.activeSelf()) + int(tick3.activeSelf()); }
};

// The menu reads a missing preset as the cheapest, where the gameplay controller reads "Simple".
TEST(QualityPresets, theStoredPresetIsTickedAndAlwaysOneOfTheThreeAfterwards) {
    struct Case {
        const char* stored;  // nullptr: never stored
        int tick;
        const char* after;
    };
    // A missing preset becomes the cheapest, but one that is stored and unknown, including an
    // empty text, becomes "Simple". The last column is what the store holds after opening: "Ultra"
    // is replaced, while the three known texts stay as they were.
    const Case cases[] = {{nullptr, 1, "Fastest"}, {"Fastest", 1, "Fastest"}, {"Fast", 2, "Fast"},
                          {"Simple", 3, "Simple"}, {"Ultra", 3, "Simple"}, {"", 3, "Simple"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "never stored");
        Presets p(c.stored);
        EXPECT_EQ(p.ticked(), c.tick);
        EXPECT_EQ(p.ticks(), 1);
        EXPECT_EQ(p.rig.settings.get(keys::QualitySetting), c.after);
    }
    Presets fresh(nullptr);
    EXPECT_NE(keys::QualitySetting.defaultValue, keys::QualitySettingMenuDefault);
    // Reading with the fallback "none" tells a value that was really written from one supplied by
    // the key's default.
    EXPECT_EQ(fresh.rig.settings.get(keys::QualitySetting, "none"), std::string(keys::QualitySettingMenuDefault))
        << "the menu writes its reading back";
}

TEST(QualityPresets, eachChoiceStoresItsTextAndTicksItAlone) {
    struct Case {
        void (RamSelectionSetting::*press)();
        const char* text;
        int tick;
    };
    for (const Case c : {Case{&RamSelectionSetting::Control2GB, "Fast", 2}, Case{&RamSelectionSetting::Control3GB, "Simple", 3},
                         Case{&RamSelectionSetting::Control1GB, "Fastest", 1}}) {
        // Each case starts from "Fast". The 2GB choice therefore presses the preset already in
        // force and must leave it ticked, while the other two have to move the tick away from it.
        Presets p("Fast");
        (p.ram->*c.press)();
        EXPECT_EQ(p.rig.settings.get(keys::QualitySetting), c.text);
        EXPECT_EQ(p.ticked(), c.tick);
        EXPECT_EQ(p.ticks(), 1);
    }
    Presets p(nullptr);
    p.ram->Ok();
    // Confirming stores 1 under this key as well as hiding the panel.
    EXPECT_EQ(p.rig.settings.get(keys::RamSelectionPanel), 1);
    EXPECT_FALSE(p.panel.activeSelf());
}

// The music, effects and engine sliders under the master.
struct SoundMix {
    MenuRig rig;
    vt::Object& panel = rig.make("SoundPanel");
    vt::Slider& music = rig.make("Music").addComponent<vt::Slider>();
    vt::Slider& effects = rig.make("Effects").addComponent<vt::Slider>();
    vt::Slider& engine = rig.make("Engine").addComponent<vt::Slider>();
    SoundMixSetting* mix = nullptr;

    // Stored before the panel starts; an empty one is left unstored.
    using Stored = std::optional<float>;
    // Optionals mark the missing values here, since both 0 and a negative number are stored on
    // purpose by the tests and neither could serve as "not set". SoundMix(0.2f, 0.6f, 0.0f) stores
    // all three, while SoundMix() stores none.
    SoundMix(Stored musicStored = {}, Stored effectsStored = {}, Stored engineStored = {}) {
        for (const auto& [key, v] : {std::pair{keys::MusicVolume, musicStored}, std::pair{keys::EffectsVolume, effectsStored},
                                     std::pair{keys::EngineVolume, engineStored}})
            if (v) rig.settings.set(key, *v);
        mix = &panel.addComponent<SoundMixSetting>();
        mix->SoundPanel = &panel;
        mix->MusicSlider = &music;
        mix->EffectsSlider = &effects;
        mix->EngineSlider = &engine;
        rig.step();
    }
    vt::AudioMixer& mixer() { return rig.world.service<vt::AudioMixer>(); }
};

TEST(SoundMix, theSlidersAndTheMixerStartAtTheStoredVolumesFullOnAFreshSave) {
    SoundMix fresh;
    // These three default to full volume, unlike the master volume, whose default is 0.5.
    for (vt::Slider* s : {&fresh.music, &fresh.effects, &fresh.engine}) EXPECT_FLOAT_EQ(s->value(), 1.0f);
    // Three different values, so a slider or mixer group wired to another one's key would show a
    // wrong number.
    SoundMix p(0.2f, 0.6f, 0.0f);
    EXPECT_FLOAT_EQ(p.music.value(), 0.2f);
    EXPECT_FLOAT_EQ(p.effects.value(), 0.6f);
    EXPECT_FLOAT_EQ(p.engine.value(), 0.0f);
    EXPECT_FLOAT_EQ(p.mixer().groupVolume(vt::AudioGroup::Music), 0.2f);
    EXPECT_FLOAT_EQ(p.mixer().groupVolume(vt::AudioGroup::Effects), 0.6f);
    EXPECT_FLOAT_EQ(p.mixer().groupVolume(vt::AudioGroup::Engine), 0.0f);
}

TEST(SoundMix, eachSliderSetsOnlyItsGroupAndStoresItAndTheMasterIsLeftAlone) {
    struct Case {
        void (SoundMixSetting::*moved)();
        vt::AudioGroup group;
        const keys::FloatKey* key;
    };
    const Case cases[] = {{&SoundMixSetting::SetMusic, vt::AudioGroup::Music, &keys::MusicVolume},
                          {&SoundMixSetting::SetEffects, vt::AudioGroup::Effects, &keys::EffectsVolume},
                          {&SoundMixSetting::SetEngine, vt::AudioGroup::Engine, &keys::EngineVolume}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SoundMix p;
        p.rig.settings.set(keys::MasterVolume, 0.7f);
        // The master is set in both the store and the mixer. 0.7 differs from the 0.3 and 1.0 used
        // for the groups, so a group value written to the master by mistake would be noticed.
        p.mixer().setMasterVolume(0.7f);
        // Same order as the cases above: index i must pick the slider that the case's handler
        // reads.
        vt::Slider* sliders[] = {&p.music, &p.effects, &p.engine};
        // Moving the slider silently leaves the handler call below as the one thing that can
        // change the mixer and the store.
        sliders[i]->setValueWithoutNotify(0.3f);
        (p.mix->*c.moved)();
        for (const Case& other : cases) {
            // Comparing addresses picks out the case under test. For the music slider this expects
            // 0.3 for music and 1.0 for effects and engine, where 1.0 is also what an unstored key
            // reads as.
            const float expected = &other == &c ? 0.3f : 1.0f;
            EXPECT_FLOAT_EQ(p.mixer().groupVolume(other.group), expected) << int(c.group) << " " << int(other.group);
            EXPECT_FLOAT_EQ(p.rig.settings.get(*other.key), expected) << int(c.group) << " " << int(other.group);
        }
        EXPECT_FLOAT_EQ(p.mixer().masterVolume(), 0.7f);
        EXPECT_FLOAT_EQ(p.rig.settings.get(keys::MasterVolume), 0.7f);
    }
}

TEST(SoundMix, aDamagedStoredVolumePlaysClampedAndIsKeptUntilTheSliderMoves) {
    // The mixer clamps to the range 0 to 1: a stored 4 plays at 1 and a stored -3 plays at 0.
    SoundMix again(4.0f, -3.0f);
    EXPECT_FLOAT_EQ(again.mixer().groupVolume(vt::AudioGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(again.mixer().groupVolume(vt::AudioGroup::Effects), 0.0f);
    EXPECT_FLOAT_EQ(again.rig.settings.get(keys::MusicVolume), 4.0f) << "nothing stored is rewritten by opening the panel";
    // The slider shows the clamped 1 while the store still holds 4, so placing the slider at the
    // start must not run the handler that saves its value.
    EXPECT_FLOAT_EQ(again.music.value(), 1.0f);
}

TEST(SoundMix, openAndOkShowAndHideThePanel) {
    SoundMix p;
    // The panel starts shown, so closing it first makes both calls change something.
    p.mix->Ok();
    EXPECT_FALSE(p.panel.activeSelf());
    p.mix->Open();
    EXPECT_TRUE(p.panel.activeSelf());
}

}  // namespace
}  // namespace game::test
