// The accessibility presets as the shipped scenes carry them: the panel behind the settings, the
// palette over every level, and the driving controls and HUD in each layout and control mode.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/Accessibility.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "LayoutSupport.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;
namespace a11y = game::accessibility;

// Walks from the settings to the panel through real button presses. Presets already switched on
// stay on from row to row, so each pass checks the new preset together with those before it.
TEST(AccessibilityMenu, eachRowOfThePanelSwitchesItsOwnPresetAndShowsItsTick) {
    auto session = makeSession();
    vt::World& world = session->world();
    ASSERT_TRUE(openMenu(world));
    auto press = [&](const std::string& path) {
        vt::Object* o = world.findPath(path);
        ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
        ASSERT_TRUE(world.service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
        // One frame runs after each press, so the panel or tick it changes is up to date before
        // the next lookup.
        world.step(kFrame);
    };
    press("/Canvas/MainPanel/Settings");
    press("/Canvas/SettingsPanel/Window/Accessibility");
    ASSERT_TRUE(world.findPath("/Canvas/AccessibilityPanel")->activeInHierarchy());
    // The rows stand in the order of a11y::presetKeys, since the same index picks both the button
    // and the setting. The assertion below compares only the counts, so a new preset has to be put
    // in at the matching place.
    const char* rows[] = {"Motion", "AutoGas", "OneHand", "Palette", "BigText", "SoundCues", "Contrast"};
    static_assert(std::size(rows) == a11y::PresetCount);
    auto& settings = world.service<vt::Settings>();
    for (int i = 0; i < a11y::PresetCount; ++i) {
        SCOPED_TRACE(rows[i]);
        const std::string row = std::string("/Canvas/AccessibilityPanel/Window/") + rows[i];
        EXPECT_FALSE(world.findPath(row + "/Box/Tick")->activeSelf());
        press(row);
        // Looks at the whole set after each press, which catches a row wired to another row's
        // preset. After OneHand (i = 2) the first three settings must be 1 and the other four 0.
        for (int j = 0; j < a11y::PresetCount; ++j)
            EXPECT_EQ(settings.get(a11y::presetKeys[j]), j <= i ? 1 : 0) << a11y::presetKeys[j].name;
        EXPECT_TRUE(world.findPath(row + "/Box/Tick")->activeSelf());
    }
    press("/Canvas/AccessibilityPanel/Window/Close");
    // The panel's own switch is off here, and the settings panel it was opened from must still be
    // showing behind it.
    EXPECT_FALSE(world.findPath("/Canvas/AccessibilityPanel")->activeSelf());
    EXPECT_TRUE(world.findPath("/Canvas/SettingsPanel")->activeInHierarchy());
}

// Brightness as the eye weighs it, of a colour over a background of mid grey for what shows
// through; a striped material counts as the mean of its two colours.
float luminance(vt::Color c) {
    const vt::Color under{0.5f, 0.5f, 0.5f, 1};
    // Each channel is mixed with the grey by alpha: white at alpha 0.5 gives 0.5 + 0.25 = 0.75. A
    // faint bright colour therefore doesn't pass as a bright one.
    const float r = c.r * c.a + under.r * (1 - c.a), g = c.g * c.a + under.g * (1 - c.a),
                b = c.b * c.a + under.b * (1 - c.a);
    // The weights add up to 1, so a grey keeps its own value and results for channels in 0..1 stay
    // in 0..1.
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}
// Only stripes bring in the second colour; with another pattern the material is judged by its base
// colour alone.
float luminance(const vt::Material& m) {
    const float base = luminance(m.color);
    return m.pattern == vt::TexturePattern::Stripes ? 0.5f * (base + luminance(m.patternColor)) : base;
}

TEST(ColourSafePalette, hazardsCheckpointsAndPickupsAreApartInBrightnessAndPattern) {
    vt::World world;
    auto& lib = world.service<vt::MaterialLibrary>();
    const vt::Material* hazard = lib.find("SafeHazard");
    const vt::Material* fail = lib.find("SafeFailZone");
    const vt::Material* checkpoint = lib.find("SafeCheckpoint");
    const vt::Material* ring = lib.find("SafeRing");
    const vt::Material* pickup = lib.find("SafePickup");
    // Stops the test if a material is missing, because the pointers are dereferenced from here on.
    ASSERT_TRUE(hazard && fail && checkpoint && ring && pickup);
    // The three gaps form a ladder: hazards and fail zones at the bottom, checkpoints above them,
    // pickups at the top. With 0.15 for each step, a hazard and a pickup end up more than 0.3
    // apart.
    EXPECT_LT(luminance(*hazard) + 0.15f, luminance(*checkpoint));
    EXPECT_LT(luminance(*fail) + 0.15f, luminance(*checkpoint));
    EXPECT_LT(luminance(*checkpoint) + 0.15f, luminance(*pickup));
    // Transparency counts here too: a white ring at alpha 0.7 would reach only 0.7 + 0.15 = 0.85
    // and fail.
    EXPECT_GT(luminance(*ring), 0.9f) << "the ring is the brightest thing a checkpoint shows";
    // Stripes mark what to avoid and plain surfaces what to drive at, so the two groups differ
    // even where brightness is hard to judge.
    EXPECT_EQ(hazard->pattern, vt::TexturePattern::Stripes);
    EXPECT_EQ(fail->pattern, vt::TexturePattern::Stripes);
    EXPECT_EQ(checkpoint->pattern, vt::TexturePattern::None);
    EXPECT_EQ(pickup->pattern, vt::TexturePattern::None);
}

TEST(ColourSafePalette, overEveryLevelItLeavesNoneOfTheUsualColoursAndShowsEveryMark) {
    const std::set<std::string> usual = {"Checkpoint", "Hazard", "FailZone", "Coin", "Nitro"};
    // The run with the preset off is the control: it shows that the level does use the usual
    // materials, so finding none with the preset on means they were replaced.
    for (int preset : {0, 1}) {
        SCOPED_TRACE(preset);
        auto session = makeSession();
        vt::World& world = session->world();
        // Set before the scene is loaded, and no frame is stepped afterwards, so the palette has
        // to be in place by the time loading returns.
        world.service<vt::Settings>().set(keys::ColourSafePalette, preset);
        LogWatch log;
        ASSERT_TRUE(vt::SceneLoader::loadFile(world, "scenes/GamePlayVortrel.json").ok);
        int usualLeft = 0, marks = 0, marksOn = 0, checkpoints = 0, ringed = 0;
        for (vt::Object* root : world.roots()) {
            for (vt::MeshRenderer* m : allInTree<vt::MeshRenderer>(*root)) usualLeft += usual.count(m->material.name);
            // Goes through the tree by hand with a stack of objects still to visit. Marks that are
            // switched off must be counted as well, since with the preset off the test expects
            // many marks and none of them on.
            std::vector<const vt::Object*> open{root};
            while (!open.empty()) {
                const vt::Object* o = open.back();
                open.pop_back();
                for (const vt::Object* k : o->children()) open.push_back(k);
                if (o->name() != "SafeMark") continue;
                ++marks;
                marksOn += o->activeSelf();
            }
            for (auto* cp : allInTree<game::CheckPointController>(*root)) {
                ++checkpoints;
                vt::Object* mark = child(cp->object(), "SafeMark");
                vt::Object* ring = mark ? child(*mark, "Ring") : nullptr;
                // A checkpoint without a ring is passed over here, but it leaves ringed below
                // checkpoints and fails the comparison after the loop.
                if (!ring) continue;
                // Standing face on to the road, as the renderer draws it (its rotation and its
                // axis-by-axis scale): its axis along the checkpoint's forward, its face upright
                // and a little wider than a car.
                const vt::Transform& t = ring->transform();
                // The mesh is taken to reach one unit from its centre along y and half a unit
                // along z at scale 1. A scale of 0.05 in y and 3.6 in z gives a half thickness of
                // 0.05 and a radius of 1.8, both within the limits.
                const vt::Vec3 size = t.lossyScale();
                const vt::Vec3 halfThick = t.rotation() * vt::Vec3{0, size.y, 0};
                const vt::Vec3 radius = t.rotation() * vt::Vec3{0, 0, size.z * 0.5f};
                const vt::Vec3 ahead = cp->transform().forward();
                // The absolute values accept a ring turned either way round. A limit of 0.99
                // allows a tilt of about 8 degrees from the checkpoint's forward and from the
                // vertical.
                const bool upright = std::fabs(vt::dot(halfThick.normalized(), ahead)) > 0.99f &&
                                     std::fabs(radius.normalized().y) > 0.99f && halfThick.length() < 0.2f &&
                                     radius.length() > 1.2f && radius.length() < 2.5f;
                EXPECT_TRUE(upright) << ring->path() << " stands wrong";
                ringed += upright;
            }
        }
        // Keeps the next comparison from passing on a level where no checkpoints were found.
        EXPECT_GT(checkpoints, 20);
        EXPECT_EQ(ringed, checkpoints) << "every checkpoint carries its ring";
        EXPECT_GT(marks, checkpoints) << "coins and nitro bottles carry marks too";
        // All or nothing: one mark left off with the preset on, or left on with it off, breaks the
        // equality.
        EXPECT_EQ(marksOn, preset ? marks : 0);
        if (preset) {
            EXPECT_EQ(usualLeft, 0);
        } else {
            EXPECT_GT(usualLeft, 100);
        }
        EXPECT_TRUE(log.problems().empty()) << log.joined();
    }
}

// The test gives no input at all, so the car can only be set moving by the setting. The start
// position is taken before the countdown and serves both checks: hardly any movement until the
// game starts, then a clear distance.
TEST(AutoAccelerate, theCarWaitsOutTheCountdownThenDrivesOffWithNoKeyHeld) {
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, 0);
    world.service<vt::Settings>().set(keys::AutoAccelerate, 1);
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel")) << log.joined();
    // One frame runs before the gameplay object is asked for its selected vehicle.
    world.step(kFrame);
    auto* gameplay = world.findFirst<game::TruckGamePlay>();
    ASSERT_NE(gameplay, nullptr);
    vt::Object* player = gameplay->SelectedRickShaw.get();
    ASSERT_NE(player, nullptr);
    auto* car = player->getComponent<vt::VehicleController>();
    ASSERT_NE(car, nullptr);
    const vt::Vec3 start = player->transform().position();
    // Waits for the start flag for at most 1200 frames, so a countdown that never ends fails at
    // the next assertion instead of hanging the test.
    for (int i = 0; i < 60 * 20 && !gameplay->gameStart; ++i) world.step(kFrame);
    ASSERT_TRUE(gameplay->gameStart);
    EXPECT_LT(vt::distance(player->transform().position(), start), 1.0f) << "held through the countdown";
    runSeconds(world, 2);
    EXPECT_GT(car->speed, 30.0f);
    EXPECT_GT(vt::distance(player->transform().position(), start), 10.0f);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

// One combination of the layout settings; control is the text stored under the control type
// setting.
struct LayoutCase {
    bool oneHanded, largeText;
    const char* control;
};

// Labels the combination in a failure message: {true, true, "Steer"} reads "one-handed, large
// text, Steer".
std::string name(const LayoutCase& c) {
    return std::string(c.oneHanded ? "one-handed" : "two-handed") + (c.largeText ? ", large text, " : ", ") + c.control;
}

// What shows at once while driving: the HUD's plates and buttons (the checkpoint plate and its
// hurry-up sign as they will when a route starts), the map's corner and the controls of the mode.
TEST(AccessibleLayouts, inEveryLayoutAndModeNothingCoversAnythingAndOneHandedStaysInAThumbsReach) {
    // These rectangles are compared whether or not the objects are active. The hurry-up sign is a
    // child of the checkpoint plate but is an entry of its own, so it has to sit clear of its
    // parent's rectangle.
    const char* hud[] = {"/Canvas/HUD/Clock",       "/Canvas/HUD/Coins",         "/Canvas/HUD/Lives",
                         "/Canvas/HUD/CheckPoints", "/Canvas/HUD/CheckPoints/LegTimer/Hurry",
                         "/Canvas/HUD/PauseButton", "/Canvas/HUD/CameraButton", "/Canvas/HUD/ControlSwitch"};
    // Covers both control modes at once; those that the current mode switches off are skipped
    // below.
    const char* controls[] = {"Gas", "Brake", "Left", "Right", "Nitro", "NitroBar", "SteeringWheel", "Speed"};
    // Eight combinations, each in its own session with the settings made before the scene loads,
    // so no layout carries over into the next.
    for (bool oneHanded : {false, true})
        for (bool largeText : {false, true})
            for (const char* control : {"Dpad", "Steer"}) {
                const LayoutCase c{oneHanded, largeText, control};
                SCOPED_TRACE(name(c));
                auto session = makeSession();
                vt::World& world = session->world();
                auto& s = world.service<vt::Settings>();
                s.set(keys::SelectedTask, 0);
                s.set(keys::ControlType, control);
                s.set(keys::OneHandedControls, oneHanded);
                s.set(keys::LargeHudText, largeText);
                LogWatch log;
                ASSERT_TRUE(loadScene(world, "GamePlayVortrel")) << log.joined();
                // Lets the layout run for a moment before the rectangles are read.
                runSeconds(world, 0.3);
                struct Shown {
                    std::string path;
                    vt::Rect rect;
                };
                std::vector<Shown> shown;
                for (const char* p : hud) shown.push_back({p, world.findPath(p)->getComponent<vt::RectTransform>()->canvasRect()});
                // The map camera's viewport, 0.01..0.23 by 0.58..0.97 of the screen.
                shown.push_back({"map", {0.01f * 1280, 0.58f * 720, 0.22f * 1280, 0.39f * 720}});
                int driving = 0;
                for (const char* n : controls) {
                    vt::Object* o = world.findPath(std::string("/RCC_Canves/") + n);
                    ASSERT_NE(o, nullptr) << n;
                    if (!o->activeInHierarchy()) continue;
                    const vt::Rect r = o->getComponent<vt::RectTransform>()->canvasRect();
                    shown.push_back({o->path(), r});
                    // The speed display is not pressed while driving, so it is checked for
                    // overlaps but not for reach.
                    if (!oneHanded || std::string(n) == "Speed") continue;
                    ++driving;
                    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
                    // Measures from the corner at x = 1280, y = 0 to the middle of the control. A
                    // centre at (1100, 200) is about 269 away and passes; one at (900, 300) is
                    // about 484 away and fails.
                    EXPECT_LT(std::hypot(1280 - cx, cy), 440.0f) << n << " " << describe(r);
                }
                if (oneHanded) {
                    // Without this, a layout that hid its controls would pass the reach check with
                    // nothing measured.
                    EXPECT_GE(driving, 5);
                }
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const vt::Rect& a = shown[i].rect;
                    // The right and top edges get half a unit of slack for rounding; the left and
                    // bottom edges get none.
                    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1280.5f && a.y + a.height <= 720.5f)
                        << shown[i].path << " " << describe(a) << " leaves the screen";
                    // Starting at i + 1 compares each pair once and never a rectangle with itself.
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(overlap(a, shown[j].rect)) << shown[i].path << " " << describe(a) << " covers "
                                                                 << shown[j].path << " " << describe(shown[j].rect);
                }
                EXPECT_TRUE(log.problems().empty()) << log.joined();
            }
}

// Loads the level twice, first with normal and then with large text, and checks the fit in both.
// The sizes are kept by position in the list, so the two loads must yield the texts in the same
// order for the final comparison to match them up.
TEST(AccessibleLayouts, largerTextGrowsEveryHudTextAndEachStillFitsInsideItsPlate) {
    std::vector<int> sizes[2];
    std::vector<std::string> paths;
    for (int large : {0, 1}) {
        auto session = makeSession();
        vt::World& world = session->world();
        world.service<vt::Settings>().set(keys::SelectedTask, 0);
        world.service<vt::Settings>().set(keys::LargeHudText, large);
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        runSeconds(world, 0.3);
        std::vector<vt::Text*> texts = allInTree<vt::Text>(*world.findPath("/Canvas/HUD"));
        // The speed display lies outside the HUD's tree, so its texts are added separately.
        for (vt::Text* t : allInTree<vt::Text>(*world.findPath("/RCC_Canves/Speed"))) texts.push_back(t);
        ASSERT_GE(texts.size(), 8u);
        for (vt::Text* t : texts) {
            sizes[large].push_back(t->fontSize);
            // The paths are recorded on the first pass only, to name the text in a failure of the
            // last loop.
            if (!large) paths.push_back(t->object().path());
            const vt::Rect r = t->object().getComponent<vt::RectTransform>()->canvasRect();
            EXPECT_LE(float(t->fontSize), r.height + 0.5f) << t->object().path() << " is taller than its box";
            const vt::Object* plate = t->object().parent();
            // Differing anchors mean that the parent takes its size from its own parent, so its
            // rectangle is not the plate the player sees.
            if (t->object().parent()->getComponent<vt::RectTransform>()->anchorMin !=
                t->object().parent()->getComponent<vt::RectTransform>()->anchorMax)
                plate = plate->parent();  // a stretched holder: its plate is the one above
            const vt::Rect on = plate->getComponent<vt::RectTransform>()->canvasRect();
            // The text's whole box must lie within the plate, with half a unit of slack on each
            // side.
            EXPECT_TRUE(r.x >= on.x - 0.5f && r.y >= on.y - 0.5f && r.x + r.width <= on.x + on.width + 0.5f &&
                        r.y + r.height <= on.y + on.height + 0.5f)
                << t->object().path() << " " << describe(r) << " spills out of " << describe(on);
        }
    }
    // The loop below indexes both lists, so it must not start if one load found more texts than
    // the other.
    ASSERT_EQ(sizes[0].size(), sizes[1].size());
    // Large text is 1.4 times the normal size, rounded to the nearest whole number: 20 becomes 28,
    // and 22 becomes 30.8 and so 31.
    for (std::size_t i = 0; i < sizes[0].size(); ++i)
        EXPECT_EQ(sizes[1][i], int(std::lround(sizes[0][i] * 1.4))) << paths[i];
}

}  // namespace
}  // namespace content::test
