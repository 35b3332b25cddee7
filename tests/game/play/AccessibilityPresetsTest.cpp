// The presets that act on a level: auto-accelerate, the colour-safe palette and the two
// layout presets (one-handed controls, larger HUD text), and high contrast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/AutoThrottle.hpp"
#include "game/play/HudContrast.hpp"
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
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {

// Base of the rigs below. The world is declared before the settings because the settings service
// is built from it, and a test can store a preset through settings before the component that reads
// it takes its first step.
struct PresetWorld {
    vt::World world;
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    // Advances the world in fixed 0.02 s steps and rounds to the nearest count, as the float
    // division can land just under a whole number: steps(0.02f) runs exactly one step, steps(3)
    // runs 150, and anything under half a step runs none.
    void steps(float seconds) {
        for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i) world.step(0.02);
    }
};

// A tagged player car over a ground plane with the AutoThrottle component beside it, not on it.
// The preset goes into the settings first, so it already holds its value when the component is
// created.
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
        box.center = {0, 0.5f, 0};
        o.addComponent<vt::Rigidbody>().mass = 1200;
        car = &o.addComponent<vt::VehicleController>();
        world.createObject("Accessibility").addComponent<AutoThrottle>();
        // With the preset on, the car is already being driven during this half second. The tests
        // therefore begin with a car that moves and a throttle that may still hold 1.
        steps(0.5f);  // settle on the ground
    }
};

// Each row gets a fresh rig and a single physics step after its inputs are set, so the throttle
// and brake read back are the answer to that row alone and not to an earlier key press.
TEST(AutoThrottle, holdsTheThrottleOnlyWhenThePresetIsOnAndNoBrakeIsHeld) {
    struct Case {
        const char* name;
        bool preset;
        const char* key;  // held during the step; nullptr: none
        bool playerControlled;
        float throttle;
        // Whether brakeInput must be above zero after the step. The handbrake row expects false
        // together with a throttle of 0: Space takes the automatic throttle away without showing
        // up as brake input.
        bool braking;
    };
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
        // The settling steps ran before control was taken away, so the throttle can still hold the
        // preset's 1. Cleared here, any value found after the next step must have been written in
        // that step.
        if (!c.playerControlled) r.car->throttleInput = 0;
        if (c.key) r.input.setKey(c.key, true);
        r.steps(0.02f);
        // The keyboard's axis ramps up, so the first step of a press already counts as braking.
        EXPECT_FLOAT_EQ(r.car->throttleInput, c.throttle);
        EXPECT_EQ(r.car->brakeInput > 0, c.braking);
    }
}

// One run through three phases on the same car, each starting from the speed the last one left.
// The durations leave room for the change of direction: the six seconds of braking must first use
// up the forward speed before the car can reverse.
TEST(AutoThrottle, theCarDrivesOffAloneStopsAndBacksUpOnTheBrakeAndDrivesOnWhenItIsLetGo) {
    DriveRig r(true);
    // Taken after the rig has settled, so the distance covered during the settling half second
    // does not count towards the 5 units.
    const float z0 = r.car->transform().position().z;
    r.steps(3);
    EXPECT_GT(r.car->transform().position().z - z0, 5.0f) << "forwards with no key held";
    r.input.setKey("Down", true);
    r.steps(6);
    EXPECT_LT(r.car->forwardSpeed(), -0.5f) << "the brake held past the stop backs it up";
    r.input.setKey("Down", false);
    r.steps(4);
    EXPECT_GT(r.car->forwardSpeed(), 0.5f) << "let go, it drives forwards again";
}

TEST(AutoThrottle, aCarHeldOutOfControlIsNotDriven) {
    DriveRig r(true);
    r.car->canControl = false;  // the countdown, a finished level
    // The rig's settling time has already set the car rolling, and the strict comparison below
    // depends on it: a car at rest could not get any slower.
    const float moving = r.car->speed;
    r.steps(2);
    EXPECT_FLOAT_EQ(r.car->throttleInput, 0);
    EXPECT_LT(r.car->speed, moving) << "it rolls out instead of driving on";
}

// A small level with a switched-off checkpoint that carries a mark, a coin and a road. The objects
// are declared before the renderers because the member initialisers run in declaration order and
// each renderer is added to an object above it.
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
        // The mark is switched off itself, not just through its parent, so activeSelf can show
        // whether the palette turned it on while the checkpoint above it stays off.
        mark.setActive(false);
        checkpoint.setActive(false);  // a later checkpoint waits switched off
    }
    // Creates the palette component, fills its paired lists and wakes it. The swap is done by the
    // time this returns, with no world step, so a test has to store the preset before calling it.
    SafePalette& palette(std::vector<std::string> from, std::vector<std::string> to) {
        // Filled before its awake, as the scene loader does.
        vt::Object& holder = world.createObjectUnbuilt("Accessibility", nullptr);
        auto& p = holder.addComponent<SafePalette>();
        p.from = std::move(from);
        p.to = std::move(to);
        // Waking comes last: the component reads from and to as it wakes, and with the lists still
        // empty it would find nothing to swap.
        world.activateTree(holder);
        return p;
    }
};

// Runs with the preset off and on over the same level. Road is in neither list and must keep its
// material both times, while the checkpoint and its mark show that the search also reaches objects
// that are switched off.
TEST(SafePalette, withThePresetOnItSwapsTheListedMaterialsAndSwitchesTheMarksOnEvenUnderOffObjects) {
    for (int preset : {0, 1}) {
        SCOPED_TRACE(preset);
        PaletteRig r;
        r.settings.set(keys::ColourSafePalette, preset);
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
    // The palette changed the coin's own renderer when it woke, so a copy taken from the coin now
    // starts out with the replacement and needs no pass of its own.
    vt::Object& copy = r.world.instantiate(r.coin);
    EXPECT_EQ(copy.getComponent<vt::MeshRenderer>()->material.name, "SafePickup");
}

TEST(SafePalette, badListsAreReportedAndWhatCanBeSwappedStillIs) {
    PaletteRig r;
    // Capturing starts before the component is created, so messages from its waking and from the
    // direct apply() call both count towards the single report expected of each problem.
    vt::LogCapture log;
    auto& p = r.palette({"Checkpoint", "Coin", "Road"}, {"NoSuchMaterial", "SafePickup"});
    // No preset is stored here, so the test calls apply() itself. It returns the number of swaps,
    // here 1 for Coin: the replacement for Checkpoint is unknown, and Road is third in a list
    // whose partner has two entries.
    EXPECT_EQ(p.apply(), 1);
    EXPECT_EQ(r.cpMesh.material.name, "Checkpoint") << "an unknown replacement keeps the old one";
    EXPECT_EQ(r.coinMesh.material.name, "SafePickup");
    EXPECT_EQ(r.roadMesh.material.name, "Road") << "without a replacement it stays";
    EXPECT_EQ(log.count("SafePalette"), 1u);
    EXPECT_EQ(log.count("NoSuchMaterial"), 1u);
}

// A canvas with one plate and a text on it. The plate's 240 by 86 and the font size of 40 are the
// values the tests expect back when the large text preset is off.
struct LayoutRig : PresetWorld {
    vt::Object& canvas = world.createObject("Canvas");
    vt::RectTransform& plate;
    vt::Text& label;

    // The reference members are bound by creating their objects in the initialiser list. This
    // relies on the declaration order: addRect needs the canvas, and the label needs the plate as
    // its parent.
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
    // All four combinations run, so a preset that moved the other one's rects, or worked only when
    // both are on, would fail in one of the mixed cases.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.oneHanded) + std::to_string(c.largeText));
        LayoutRig r;
        r.settings.set(keys::OneHandedControls, c.oneHanded ? 1 : 0);
        r.settings.set(keys::LargeHudText, c.largeText ? 1 : 0);
        vt::RectTransform& pedal = r.addRect("Left");
        pedal.setPointAnchored({0, 0}, {90, 90}, {130, 130});
        auto& thumb = r.canvas.addComponent<OneThumbLayout>();
        // The lists are parallel: entry i of anchors, positions and sizes belongs to rects[i].
        // They are filled after the component is added, so the placing can only be checked after
        // the step below.
        thumb.rects = {&pedal};
        thumb.anchors = {{1, 0}};
        thumb.positions = {{-400, 85}};
        thumb.sizes = {{130, 130}};
        auto& large = r.canvas.addComponent<HudTextScale>();
        large.texts = {&r.label};
        large.rects = {&r.plate};
        large.anchors = {{0.5f, 1}};
        large.positions = {{0, -20}};
        large.sizes = {{336, 120}};
        r.steps(0.02f);
        EXPECT_EQ(pedal.anchorMin, (c.oneHanded ? vt::Vec2{1, 0} : vt::Vec2{0, 0}));
        EXPECT_EQ(pedal.anchorMax, pedal.anchorMin);
        EXPECT_EQ(pedal.anchoredPosition, (c.oneHanded ? vt::Vec2{-400, 85} : vt::Vec2{90, 90}));
        // 56 is 40 times 1.4, the scale the component uses when textScale is left alone. The
        // plate's 336 by 120 does not come from that scale but straight from the sizes list.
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
    // A scale of 40 would make the font 1600. It is refused and the usual 1.4 is used instead,
    // which gives the 56 checked below.
    large.textScale = 40;
    large.rects = {&r.plate, &other};
    large.anchors = {{0.5f, 1}, {0, 0}};
    // One entry against two rects: the shortest list sets how many are placed, so only the plate
    // moves and the second rect keeps its 10 by 10.
    large.positions = {{0, -20}};
    large.sizes = {{336, 120}, {20, 20}};
    vt::LogCapture log;
    r.steps(0.02f);
    // One line for the refused scale and one for the uneven lists.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(r.label.fontSize, 56);
    EXPECT_EQ(r.plate.sizeDelta, (vt::Vec2{336, 120}));
    EXPECT_EQ(other.sizeDelta, (vt::Vec2{10, 10})) << "beyond the shortest list nothing moves";
}


// A HUD in small: a plate with a text, a plate with a coloured symbol and text, a square and a
// round control, and what high contrast must leave alone (an effect over the screen, a frame
// line, a gauge, an object it is told to leave).
struct ContrastRig : PresetWorld {
    // Declared first because the initialisers below hang their objects under it through plate()
    // and label(). Those run while the rig is still being built, so a parent has to be declared
    // before its children.
    vt::Object& canvas = world.createObject("Canvas");
    vt::Image& clock = plate("Clock", canvas, "", {0.043f, 0.075f, 0.125f, 0.75f}, {0.5f, 1}, {240, 86});
    vt::Text& clockText = label("Value", clock.object(), {1, 1, 1, 1});
    vt::Image& coins = plate("Coins", canvas, "", {0.043f, 0.075f, 0.125f, 0.75f}, {0.2f, 1}, {200, 70});
    vt::Image& coinIcon = plate("Icon", coins.object(), "coin", {1, 0.82f, 0.25f, 1}, {0, 0.5f}, {50, 50});
    vt::Text& coinText = label("Value", coins.object(), {1, 0.82f, 0.25f, 1});
    vt::Text& hidden = label("Hint", coins.object(), {1, 1, 1, 0});
    vt::Image& pause = plate("Pause", canvas, "rounded rect", {0.043f, 0.075f, 0.125f, 0.75f}, {1, 1}, {96, 96});
    vt::Image& pauseIcon = plate("Icon", pause.object(), "pause", {1, 1, 1, 1}, {0.5f, 0.5f}, {56, 56});
    vt::Image& left = plate("Left", canvas, "circle", {0.043f, 0.075f, 0.125f, 0.85f}, {0, 0}, {130, 130});
    vt::Image& rain = plate("Rain", canvas, "rain drops", {1, 1, 1, 0.3f}, {0.5f, 0.5f}, {0, 0});
    vt::Image& line = plate("MapLine", canvas, "", {1, 1, 1, 0.8f}, {0.1f, 0.9f}, {280, 3});
    vt::Image& track = plate("NitroBar", canvas, "bar", {0.043f, 0.075f, 0.125f, 0.75f}, {1, 0}, {176, 28});
    vt::Image& gauge = plate("Gauge", track.object(), "gauge bar", {0.25f, 0.66f, 1, 1}, {0.5f, 0.5f}, {170, 22});
    vt::Image& kept = plate("Kept", canvas, "", {0.1f, 0.5f, 0.1f, 0.9f}, {0.5f, 0.5f}, {100, 40});
    vt::Text& keptText = label("Text", kept.object(), {0.6f, 0.6f, 0.6f, 1});
    vt::Image& gas = plate("Gas", canvas, "rounded rect", {0.043f, 0.075f, 0.125f, 0.85f}, {1, 0}, {130, 160});
    vt::Image& pedal = plate("Symbol", gas.object(), "pedal", {0.24f, 0.86f, 0.43f, 1}, {0.5f, 0.5f}, {0, 0});
    // A control with an alpha of 0 that only catches touches. Painting it black would cover 300 by
    // 200 units of the screen.
    vt::Image& tap = plate("Tap", canvas, "", {0, 0, 0, 0}, {0.5f, 0.5f}, {300, 200});
    // A control whose own image is the symbol, with no plate behind it. It therefore has to be
    // given a background, unlike the pause button, whose icon is a separate child.
    vt::Image& wheel = plate("SteeringWheel", canvas, "steering_wheel", {1, 1, 1, 0.69f}, {0, 0}, {240, 240});
    // The weather over the screen, and the driving controls' canvas drawn under this one.
    vt::Object& controls = world.createObject("Controls");
    vt::Image& frost = plate("Frost", canvas, "frost", {1, 1, 1, 0.78f}, {0.5f, 0.5f}, {0, 0});

    ContrastRig() {
        canvas.addComponent<vt::Canvas>();
        controls.addComponent<vt::Canvas>();
        // Gives the controls' canvas a child beforehand, so that finding the frost at sibling
        // index 0 proves it was put in front of existing children and not just appended.
        world.createObject("Pad", &controls);
        // The button is what marks an image as a control. Clock and Coins look just like Pause but
        // have none, so they turn black without an outline.
        for (vt::Image* c : {&pause, &left, &gas, &wheel, &tap}) c->object().addComponent<vt::Button>();
        rain.object().getComponent<vt::RectTransform>()->setStretched(0, 0, 0, 0);
        frost.object().getComponent<vt::RectTransform>()->setStretched(0, 0, 0, 0);
        // Stretched over its plate a picture is a symbol, not an effect.
        pedal.object().getComponent<vt::RectTransform>()->setStretched(26, 42, 26, 10);
    }
    vt::Image& plate(const std::string& name, vt::Object& parent, const char* sprite, vt::Color c, vt::Vec2 anchor,
                     vt::Vec2 size) {
        vt::Object& o = world.createObject(name, &parent);
        o.addComponent<vt::RectTransform>().setPointAnchored(anchor, {0, 0}, size);
        auto& image = o.addComponent<vt::Image>();
        image.sprite = sprite;
        image.color = c;
        return image;
    }
    vt::Text& label(const std::string& name, vt::Object& parent, vt::Color c) {
        vt::Object& o = world.createObject(name, &parent);
        o.addComponent<vt::RectTransform>().setStretched(0, 0, 0, 0);
        auto& t = o.addComponent<vt::Text>();
        t.setText("12");
        t.color = c;
        return t;
    }
    // Adds the component and then fills in its exceptions: kept is left as it is along with the
    // text under it, and frost is moved beneath the controls' canvas. The HUD changes on the
    // following step, so tests call steps() before checking.
    HudContrast& contrast() {
        auto& h = world.createObject("Contrast").addComponent<HudContrast>();
        h.leave = {&kept.object()};
        h.effects = {&frost.object()};
        h.underneath = &controls;
        return h;
    }
    // Searches the direct children only and returns the first match, or nullptr when there is
    // none. A second outline would go unnoticed here, which is why the repeat test counts them
    // itself.
    static const vt::Object* outlineOf(const vt::Object& o) {
        for (const vt::Object* k : o.children())
            if (k->name() == "ContrastOutline") return k;
        return nullptr;
    }
};

TEST(HudContrast, platesTurnOpaqueBlackTextsAndSymbolsWhiteOrYellowAndEveryControlIsOutlined) {
    ContrastRig r;
    r.settings.set(keys::HighContrast, 1);
    r.contrast();
    r.steps(0.02f);
    const vt::Color black{0, 0, 0, 1}, white = HudContrast::kWhite, yellow = HudContrast::kYellow;
    EXPECT_EQ(r.clock.color, black);
    EXPECT_EQ(r.coins.color, black);
    EXPECT_EQ(r.pause.color, black);
    EXPECT_EQ(r.left.color, black);
    EXPECT_EQ(r.track.color, black) << "a gauge's track is its plate";
    EXPECT_EQ(r.clockText.color, white);
    EXPECT_EQ(r.coinText.color, yellow) << "a coloured text stays apart from the white ones";
    EXPECT_EQ(r.coinIcon.color, yellow);
    EXPECT_EQ(r.pauseIcon.color, white);
    // Only the alpha matters: turning this text fully white like the others would make a hint
    // appear that the game had faded out.
    EXPECT_EQ(r.hidden.color.a, 0) << "a hidden text stays hidden";
    EXPECT_EQ(r.pedal.color, yellow) << "a pedal stretched over its plate";
    EXPECT_EQ(r.gas.color, black);
    // The weather goes under the driving controls, unchanged.
    EXPECT_EQ(r.frost.object().parent(), &r.controls);
    EXPECT_EQ(r.frost.object().transform().siblingIndex(), 0);
    EXPECT_EQ(r.frost.color, (vt::Color{1, 1, 1, 0.78f}));

    // The square control: four yellow bars on its edges, as wide as the outline.
    EXPECT_EQ(r.pause.sprite, "square");
    const vt::Object* frame = ContrastRig::outlineOf(r.pause.object());
    ASSERT_TRUE(frame);
    EXPECT_EQ(r.pause.object().children().front(), frame) << "drawn under the control's symbol";
    ASSERT_EQ(frame->children().size(), 4u);
    // The bars are compared with the control's own rectangle, 96 by 96, and must stay inside it,
    // so the outline takes no extra room on the screen.
    const vt::Rect plate = r.pause.object().getComponent<vt::RectTransform>()->canvasRect();
    for (const vt::Object* bar : frame->children()) {
        SCOPED_TRACE(bar->name());
        EXPECT_EQ(bar->getComponent<vt::Image>()->color, yellow);
        const vt::Rect b = bar->getComponent<vt::RectTransform>()->canvasRect();
        EXPECT_GE(b.x, plate.x - 0.01f);
        EXPECT_GE(b.y, plate.y - 0.01f);
        EXPECT_LE(b.x + b.width, plate.x + plate.width + 0.01f);
        EXPECT_LE(b.y + b.height, plate.y + plate.height + 0.01f);
        // Bars may lie flat or stand upright, so the smaller side is taken as the thickness and
        // the larger as the length. At 96 each bar runs the whole side of the plate.
        EXPECT_NEAR(std::min(b.width, b.height), 4, 0.01f);
        EXPECT_NEAR(std::max(b.width, b.height), 96, 0.01f);
    }
    // The round one: a ring over its disc.
    const vt::Object* ring = ContrastRig::outlineOf(r.left.object());
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getComponent<vt::Image>()->sprite, "ring");
    // As wide as the 130 unit control itself, so the ring sits on the edge of the disc.
    EXPECT_EQ(ring->getComponent<vt::RectTransform>()->canvasRect().width, 130);
    EXPECT_FALSE(ContrastRig::outlineOf(r.clock.object())) << "a plate that is no control has no outline";
    // The bare wheel: a black disc of its own, the wheel on it, a ring round it.
    EXPECT_EQ(r.wheel.sprite, "circle");
    EXPECT_EQ(r.wheel.color, black);
    // The control's own image has become the disc, so the wheel picture must have moved to a
    // child, or it would be lost.
    const vt::Object* onIt = r.wheel.object().transform().find("ContrastSymbol");
    ASSERT_TRUE(onIt);
    EXPECT_EQ(onIt->getComponent<vt::Image>()->sprite, "steering_wheel");
    EXPECT_EQ(onIt->getComponent<vt::Image>()->color, white);
    ASSERT_TRUE(ContrastRig::outlineOf(r.wheel.object()));
    EXPECT_EQ(ContrastRig::outlineOf(r.wheel.object())->getComponent<vt::Image>()->sprite, "ring");

    // Left alone.
    EXPECT_EQ(r.rain.color, (vt::Color{1, 1, 1, 0.3f}));
    EXPECT_EQ(r.line.color, (vt::Color{1, 1, 1, 0.8f}));
    EXPECT_EQ(r.gauge.color, (vt::Color{0.25f, 0.66f, 1, 1}));
    EXPECT_EQ(r.tap.color.a, 0) << "an invisible control's hit area";
    EXPECT_FALSE(ContrastRig::outlineOf(r.tap.object()));
    EXPECT_EQ(r.kept.color, (vt::Color{0.1f, 0.5f, 0.1f, 0.9f}));
    EXPECT_EQ(r.keptText.color, (vt::Color{0.6f, 0.6f, 0.6f, 1}));
}

TEST(HudContrast, offItChangesNothingAndAppliedTwiceItOutlinesOnce) {
    {
        // The preset is not stored in this block, and its scope ends the first world before the
        // second rig is built.
        ContrastRig r;
        r.contrast();
        r.steps(0.02f);
        EXPECT_EQ(r.clock.color, (vt::Color{0.043f, 0.075f, 0.125f, 0.75f}));
        EXPECT_EQ(r.coinText.color, (vt::Color{1, 0.82f, 0.25f, 1}));
        EXPECT_EQ(r.pause.sprite, "rounded rect");
        EXPECT_FALSE(ContrastRig::outlineOf(r.pause.object()));
    }
    ContrastRig r;
    r.settings.set(keys::HighContrast, 1);
    HudContrast& h = r.contrast();
    r.steps(0.02f);
    // The step above has already applied the contrast once. This second pass meets a HUD that is
    // black and outlined, and must recognise its own outline instead of adding another.
    h.apply();
    int outlines = 0;
    for (const vt::Object* k : r.pause.object().children()) outlines += k->name() == "ContrastOutline";
    EXPECT_EQ(outlines, 1);
}

}  // namespace
}  // namespace game::test
