// The presets that act on a level: auto-accelerate, the colour-safe palette and the two
// layout presets (one-handed controls, larger HUD text).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/AutoThrottle.hpp"
#include "game/play/HudTextScale.hpp"
#include "game/play/OneThumbLayout.hpp"
#include "game/play/SafePalette.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {

// Checks that each preset changes the level's objects when its stored setting is on and leaves
// them alone when it is off. PresetWorld supplies a bare world with settings, and the rigs derived
// from it add a drivable car, a small object tree or a canvas. Where a case stores a preset, it
// does so before adding the component under test, so the value is there when that component wakes
// or first steps. The results are then read straight from the car's inputs, the materials or the
// rects.
struct PresetWorld {
    vt::World world;
    // Declared after world because its initialiser uses it; members are built in declaration
    // order.
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    void steps(float seconds) {
        // Adding a half rounds to the nearest step, so a quotient slightly below a whole number
        // loses none: 0.5 s gives 25 steps and 0.02 s gives one.
        for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i) world.step(0.02);
    }
};

struct DriveRig : PresetWorld {
    vt::Input& input = world.service<vt::Input>();
    vt::VehicleController* car = nullptr;

    explicit DriveRig(bool autoAccelerate) {
        settings.set(keys::AutoAccelerate, autoAccelerate ? 1 : 0);
        world.createObject("Ground").addComponent<vt::PlaneCollider>();
        vt::Object& o = world.createObject("Car");
        o.setTag("Player");
        o.transform().setPosition({0, 0.6f, 0});
        auto& box = o.addComponent<vt::BoxCollider>();
        box.size = {1.8f, 0.6f, 4.2f};
        // The box spans 0.2 to 0.8 above the car's origin, so with the origin at 0.6 its underside
        // starts 0.8 above the plane.
        box.center = {0, 0.5f, 0};
        o.addComponent<vt::Rigidbody>().mass = 1200;
        car = &o.addComponent<vt::VehicleController>();
        world.createObject("Accessibility").addComponent<AutoThrottle>();
        steps(0.5f);  // settle on the ground
    }
};

TEST(AutoThrottle, holdsTheThrottleOnlyWhenThePresetIsOnAndNoBrakeIsHeld) {
    struct Case {
        const char* name;
        bool preset;
        const char* key;  // held during the step; nullptr: none
        bool playerControlled;
        float throttle;
        bool braking;
    };
    // Both brakes cut the throttle, but only the brake key shows up in brakeInput, which is why
    // the handbrake row expects no braking. With the gas held as well, the throttle stays at 1 and
    // the two sources do not add up.
    const Case cases[] = {
        {"on, nothing held", true, nullptr, true, 1, false},
        {"off, nothing held", false, nullptr, true, 0, false},
        {"on, brake held", true, "Down", true, 0, true},
        {"on, handbrake held", true, "Space", true, 0, false},
        {"on, gas held too", true, "Up", true, 1, false},
        {"on, a car the player does not drive", true, nullptr, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveRig r(c.preset);
        r.car->isPlayerControlled = c.playerControlled;
        // The throttle may still be held from the rig's settling time. Clearing it means the
        // expected 0 proves that nothing sets it again.
        if (!c.playerControlled) r.car->throttleInput = 0;
        if (c.key) r.input.setKey(c.key, true);
        // A single step, so the preset has to respond to the key in the same step.
        r.steps(0.02f);
        // The keyboard's axis ramps up, so the first step of a press already counts as braking.
        EXPECT_FLOAT_EQ(r.car->throttleInput, c.throttle);
        EXPECT_EQ(r.car->brakeInput > 0, c.braking);
    }
}

TEST(AutoThrottle, theCarDrivesOffAloneStopsAndBacksUpOnTheBrakeAndDrivesOnWhenItIsLetGo) {
    DriveRig r(true);
    // Taken after settling, so the distance leaves out any movement made while the rig was built.
    const float z0 = r.car->transform().position().z;
    r.steps(3);
    EXPECT_GT(r.car->transform().position().z - z0, 5.0f) << "forwards with no key held";
    r.input.setKey("Down", true);
    r.steps(6);
    // The sign tells reversing from driving forwards. The margins of 0.5 here and below keep a car
    // that is merely standing from passing either check.
    EXPECT_LT(r.car->forwardSpeed(), -0.5f) << "the brake held past the stop backs it up";
    r.input.setKey("Down", false);
    r.steps(4);
    EXPECT_GT(r.car->forwardSpeed(), 0.5f) << "let go, it drives forwards again";
}

TEST(AutoThrottle, aCarHeldOutOfControlIsNotDriven) {
    DriveRig r(true);
    r.car->canControl = false;  // the countdown, a finished level
    // With the preset on, the car has already picked up speed while settling; that speed is the
    // mark it must fall below.
    const float moving = r.car->speed;
    r.steps(2);
    EXPECT_FLOAT_EQ(r.car->throttleInput, 0);
    EXPECT_LT(r.car->speed, moving) << "it rolls out instead of driving on";
}

// The checkpoint and coin carry materials that the cases list for swapping, while the road is
// mostly the control that must keep its own. The objects are declared before the renderers because
// the renderers are added to them during initialisation.
struct PaletteRig : PresetWorld {
    vt::Object& level = world.createObject("Level");
    vt::Object& checkpoint = world.createObject("CP1", &level);
    vt::Object& mark = world.createObject("SafeMark", &checkpoint);
    vt::Object& coin = world.createObject("Coin", &level);
    vt::Object& road = world.createObject("Road", &level);
    vt::MeshRenderer& cpMesh = checkpoint.addComponent<vt::MeshRenderer>();
    vt::MeshRenderer& coinMesh = coin.addComponent<vt::MeshRenderer>();
    vt::MeshRenderer& roadMesh = road.addComponent<vt::MeshRenderer>();

    PaletteRig() {
        cpMesh.setMaterial("Checkpoint");
        coinMesh.setMaterial("Coin");
        roadMesh.setMaterial("Road");
        // The mark gets its own off flag besides its parent's, so activeSelf() tells whether the
        // palette switched the mark itself.
        mark.setActive(false);
        checkpoint.setActive(false);  // a later checkpoint waits switched off
    }
    // Returns a palette whose awake has already run, so callers can check materials without
    // stepping the world. A preset has to be stored before this call to count.
    SafePalette& palette(std::vector<std::string> from, std::vector<std::string> to) {
        // Filled before its awake, as the scene loader does.
        vt::Object& holder = world.createObjectUnbuilt("Accessibility", nullptr);
        auto& p = holder.addComponent<SafePalette>();
        p.from = std::move(from);
        p.to = std::move(to);
        world.activateTree(holder);
        return p;
    }
};

TEST(SafePalette, withThePresetOnItSwapsTheListedMaterialsAndSwitchesTheMarksOnEvenUnderOffObjects) {
    for (int preset : {0, 1}) {
        SCOPED_TRACE(preset);
        PaletteRig r;
        r.settings.set(keys::ColourSafePalette, preset);
        // The lists pair up by index: Checkpoint becomes SafeCheckpoint and Coin becomes
        // SafePickup.
        r.palette({"Checkpoint", "Coin"}, {"SafeCheckpoint", "SafePickup"});
        EXPECT_EQ(r.cpMesh.material.name, preset ? "SafeCheckpoint" : "Checkpoint");
        EXPECT_EQ(r.coinMesh.material.name, preset ? "SafePickup" : "Coin");
        EXPECT_EQ(r.roadMesh.material.name, "Road");
        EXPECT_EQ(r.mark.activeSelf(), preset == 1);
        EXPECT_FALSE(r.checkpoint.activeSelf()) << "the mark waits for its checkpoint";
    }
}

TEST(SafePalette, copiesOfATemplateMadeAfterwardsAreInTheNewPalette) {
    PaletteRig r;
    r.settings.set(keys::ColourSafePalette, 1);
    r.palette({"Coin"}, {"SafePickup"});
    // The coin itself was swapped already, so a copy takes over the new material without another
    // run of the palette.
    vt::Object& copy = r.world.instantiate(r.coin);
    EXPECT_EQ(copy.getComponent<vt::MeshRenderer>()->material.name, "SafePickup");
}

TEST(SafePalette, badListsAreReportedAndWhatCanBeSwappedStillIs) {
    PaletteRig r;
    // Opened before the palette is made, so the counts below cover its awake as well as the direct
    // call to apply().
    vt::LogCapture log;
    auto& p = r.palette({"Checkpoint", "Coin", "Road"}, {"NoSuchMaterial", "SafePickup"});
    // No preset is stored here, and apply() swaps without asking for one. Of the three entries
    // only Coin has a usable replacement, hence 1.
    EXPECT_EQ(p.apply(), 1);
    EXPECT_EQ(r.cpMesh.material.name, "Checkpoint") << "an unknown replacement keeps the old one";
    EXPECT_EQ(r.coinMesh.material.name, "SafePickup");
    EXPECT_EQ(r.roadMesh.material.name, "Road") << "without a replacement it stays";
    EXPECT_EQ(log.count("SafePalette"), 1u);
    EXPECT_EQ(log.count("NoSuchMaterial"), 1u);
}

struct LayoutRig : PresetWorld {
    vt::Object& canvas = world.createObject("Canvas");
    vt::RectTransform& plate;
    vt::Text& label;

    // plate and label are built in declaration order after canvas: addRect() needs the canvas, and
    // the label needs the plate as its parent. Reordering the members would use a reference before
    // it is bound.
    LayoutRig() : plate(addRect("Plate")), label(world.createObject("Label", &plate.object()).addComponent<vt::Text>()) {
        canvas.addComponent<vt::Canvas>();
        plate.setPointAnchored({0.5f, 1}, {0, -14}, {240, 86});
        label.fontSize = 40;
    }
    vt::RectTransform& addRect(const std::string& name) {
        return world.createObject(name, &canvas).addComponent<vt::RectTransform>();
    }
};

TEST(LayoutPresets, eachPlacesItsRectsOnlyWhenItsOwnPresetIsOn) {
    struct Case {
        bool oneHanded, largeText;
    };
    // Both components are present in all four combinations, so a preset that moved the other one's
    // rects would show up.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        // The trace reads as two digits: 10 is one-handed only, 01 is large text only.
        SCOPED_TRACE(std::to_string(c.oneHanded) + std::to_string(c.largeText));
        LayoutRig r;
        r.settings.set(keys::OneHandedControls, c.oneHanded ? 1 : 0);
        r.settings.set(keys::LargeHudText, c.largeText ? 1 : 0);
        vt::RectTransform& pedal = r.addRect("Left");
        pedal.setPointAnchored({0, 0}, {90, 90}, {130, 130});
        auto& thumb = r.canvas.addComponent<OneThumbLayout>();
        thumb.rects = {&pedal};
        thumb.anchors = {{1, 0}};
        // Measured from the anchor, which moves to the lower right corner, so -400 lies to the
        // left of that edge.
        thumb.positions = {{-400, 85}};
        thumb.sizes = {{130, 130}};
        auto& large = r.canvas.addComponent<HudTextScale>();
        large.texts = {&r.label};
        large.rects = {&r.plate};
        large.anchors = {{0.5f, 1}};
        large.positions = {{0, -20}};
        large.sizes = {{336, 120}};
        // The lists were filled after the components were added, so the layouts must be applied on
        // the first step, not on being added.
        r.steps(0.02f);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(pedal.anchorMin, (c.oneHanded ? vt::Vec2{1, 0} : vt::Vec2{0, 0}));
        // Equal anchors keep the rect at its given size instead of stretching it with the canvas.
        EXPECT_EQ(pedal.anchorMax, pedal.anchorMin);
        EXPECT_EQ(pedal.anchoredPosition, (c.oneHanded ? vt::Vec2{-400, 85} : vt::Vec2{90, 90}));
        // 56 is 40 times 1.4, the scale in use when a case sets none.
        EXPECT_EQ(r.label.fontSize, c.largeText ? 56 : 40);
        EXPECT_EQ(r.plate.sizeDelta, (c.largeText ? vt::Vec2{336, 120} : vt::Vec2{240, 86}));
    }
}

TEST(LayoutPresets, unevenListsPlaceWhatTheyCanAndABadScaleFallsBackToTheUsualOne) {
    LayoutRig r;
    r.settings.set(keys::LargeHudText, 1);
    vt::RectTransform& other = r.addRect("Other");
    other.setPointAnchored({0, 0}, {5, 5}, {10, 10});
    auto& large = r.canvas.addComponent<HudTextScale>();
    large.texts = {&r.label};
    // Taken literally, this would make the label 1600 high; the expected 56 shows the usual 1.4
    // used instead.
    large.textScale = 40;
    large.rects = {&r.plate, &other};
    large.anchors = {{0.5f, 1}, {0, 0}};
    // One position against two of everything else: the shortest list sets the count, so only the
    // plate is placed.
    large.positions = {{0, -20}};
    large.sizes = {{336, 120}, {20, 20}};
    vt::LogCapture log;
    r.steps(0.02f);
    // Two lines for two problems, the scale and the uneven lists.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(r.label.fontSize, 56);
    EXPECT_EQ(r.plate.sizeDelta, (vt::Vec2{336, 120}));
    EXPECT_EQ(other.sizeDelta, (vt::Vec2{10, 10})) << "beyond the shortest list nothing moves";
}

}  // namespace
}  // namespace game::test
