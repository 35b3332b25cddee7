// The main menu scene's screens as a player reaches them: every button that shows lies inside
// the screen, and no two buttons of one panel cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "LayoutSupport.hpp"
#include "MenuSupport.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

// One row of the screen table: the buttons to press in order from the opened menu, and the object
// whose being active proves that the walk arrived.
struct Screen {
    const char* name;
    std::vector<const char*> presses;  // from the main menu of a fresh save
    // This may also be a single button, where that tells two states of one panel apart: the locked
    // showroom is proved by its Buy button. The panel it belongs to is the one whose button count
    // and sliders are checked.
    const char* shown;                 // the panel that must be up
};

// Each row is walked with real button presses, then all checks run on the canvas rectangles of
// whatever is active at that moment. A new screen needs only a new row, as long as each path in it
// names a button that is active when its turn comes.
TEST(MenuLayout, everyScreenKeepsItsButtonsOnScreenAndApart) {
    const Screen screens[] = {
        {"main menu", {}, "/Canvas/MainPanel"},
        {"showroom, owned", {"/Canvas/MainPanel/Career"}, "/Canvas/VehiclePanel"},
        {"showroom, locked", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Right"}, "/Canvas/VehiclePanel/Buy"},
        {"level list", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Tabs/Tab0/Level0"},
         "/Canvas/LevelPanel/Play"},
        {"level list, locked pick",
         {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Tabs/Tab0/Level1"},
         "/Canvas/LevelPanel/WatchAd"},
        {"level list, second tab",
         {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/TabBar/Next"},
         "/Canvas/LevelPanel/Tabs/Tab1"},
        {"environments", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Back"},
         "/Canvas/EnvPanel"},
        {"settings", {"/Canvas/MainPanel/Settings"}, "/Canvas/SettingsPanel"},
        {"graphics", {"/Canvas/MainPanel/Settings", "/Canvas/SettingsPanel/Window/Graphics"}, "/Canvas/GraphicsPanel"},
        {"accessibility", {"/Canvas/MainPanel/Settings", "/Canvas/SettingsPanel/Window/Accessibility"},
         "/Canvas/AccessibilityPanel"},
        {"daily reward", {"/Canvas/MainPanel/Daily"}, "/Canvas/DailyRewardPanel"},
        {"exit dialog", {"/Canvas/MainPanel/Back"}, "/Canvas/ExitDialog"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // A new session for each row keeps a level picked or a vehicle browsed to in one row from
        // changing where the next one starts.
        auto session = makeSession();
        vt::World& world = session->world();
        ASSERT_TRUE(openMenu(world));
        for (const char* path : s.presses) {
            vt::Object* o = world.findPath(path);
            ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
            // A refused press ends the whole test, not just this row, because the rectangles
            // measured afterwards would belong to the wrong screen. The frame stepped after it
            // comes before the next path is looked up and pressed.
            ASSERT_TRUE(world.service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
            world.step(kFrame);
        }
        vt::Object* shown = world.findPath(s.shown);
        ASSERT_TRUE(shown && shown->activeInHierarchy()) << s.shown;

        // The screen starts at 0, 0, so its width and height double as its right and bottom edges
        // in the comparison below.
        const vt::Rect screen{0, 0, 1280, 720};
        ButtonsByPanel byPanel;
        for (vt::Button* b : world.findAll<vt::Button>()) {
            if (!b->object().activeInHierarchy()) continue;
            const vt::Rect r = b->object().getComponent<vt::RectTransform>()->canvasRect();
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
                        r.y + r.height <= screen.height)
                << b->object().path() << " " << describe(r) << " leaves the screen";
            // Grouping by panel keeps a dialog's buttons from being compared with those of a panel
            // still up beneath it, which they may well lie over.
            byPanel[panelOf(b->object())].push_back(b);
        }
        // Without this a screen whose buttons were not found would pass the checks on no buttons
        // at all. Indexing the map makes an empty list for an unknown panel, so that case fails
        // here instead of crashing.
        EXPECT_GE(byPanel[panelOf(*shown)].size(), 1u);
        // A fingertip on a phone held across (640x360 CSS pixels, half this canvas) needs 9 mm:
        // 34 CSS pixels, 68 here. A slider's knob is pressed as the slider.
        constexpr float kFingertip = 9.0f / 25.4f * 96.0f * 2.0f;
        // The shorter side decides, so a wide but flat control fails too. The limit works out at
        // 68.03, so a control of 200 by 68 falls just short and one of 200 by 69 passes. Controls
        // that take no press are left out.
        for (vt::Selectable* c : world.findAll<vt::Selectable>()) {
            if (!c->object().activeInHierarchy() || !c->isInteractable()) continue;
            const vt::Rect r = c->object().getComponent<vt::RectTransform>()->canvasRect();
            EXPECT_GE(std::min(r.width, r.height), kFingertip) << c->object().path() << " " << describe(r) << " is under 9 mm";
        }
        for (vt::Slider* slider : world.findAll<vt::Slider>()) {
            vt::RectTransform* knob = slider->handleRect.get();
            // Sliders on a panel beneath the shown one are skipped, since the panel above may
            // rightly take their presses. A slider without a handle has no knob to test.
            if (!slider->object().activeInHierarchy() || !slider->isInteractable() || !knob ||
                panelOf(slider->object()) != panelOf(*shown))
                continue;
            const vt::Rect k = knob->canvasRect();
            const vt::Vec2 centre{k.x + k.width / 2, k.y + k.height / 2};
            // The knob is probed at its centre and 2 units inside its top and bottom edges, where
            // it stands out of the track and a neighbour could take the press. A knob at y 100
            // with height 40 is probed at 120, 102 and 138.
            for (const vt::Vec2 p : {centre, vt::Vec2{centre.x, k.y + 2}, vt::Vec2{centre.x, k.y + k.height - 2}})
                if (vt::Selectable* got = world.service<vt::UiSystem>().selectableAt(p); got != slider)
                    ADD_FAILURE() << slider->object().path() << ": its knob at " << describe(k) << " gives the press at ("
                                  << p.x << ", " << p.y << ") to " << (got ? got->object().path() : "nothing");
        }
        // A tag, caption or icon drawn on a plate stays on that plate (a slider's handle stands out
        // of its track on purpose).
        for (vt::RectTransform* rt : world.findAll<vt::RectTransform>()) {
            const vt::Object& o = rt->object();
            const vt::Object* plate = o.parent();
            // Only children of an object with an image are held to its bounds. The root of a panel
            // is exempt because it is laid out for itself, not as a tag on its parent.
            if (!o.activeInHierarchy() || !plate || !plate->getComponent<vt::Image>() ||
                !plate->getComponent<vt::RectTransform>() || plate->getComponent<vt::Slider>() || panelOf(o) == &o)
                continue;
            const vt::Rect in = rt->canvasRect();
            const vt::Rect on = plate->getComponent<vt::RectTransform>()->canvasRect();
            // Half a unit of slack on each side absorbs rounding in the layout: on a plate from
            // 100 to 300 a child may reach from 99.5 to 300.5.
            EXPECT_TRUE(in.x >= on.x - 0.5f && in.y >= on.y - 0.5f && in.x + in.width <= on.x + on.width + 0.5f &&
                        in.y + in.height <= on.y + on.height + 0.5f)
                << o.path() << " " << describe(in) << " spills out of " << plate->path() << " " << describe(on);
        }
        expectNoButtonsCoverEachOther(byPanel);
    }
}

// Where a showroom model lands on the screen: the box round the corners of all its meshes.
vt::Rect screenBox(const vt::Object& model, const vt::Camera& camera) {
    // The box starts inside out, so the first projected corner sets all four edges and later ones
    // can only widen it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (vt::MeshRenderer* m : model.getComponentsInChildren<vt::MeshRenderer>(false)) {
        const vt::Vec3 h = vt::meshHalfExtents(m->mesh);
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c pick the sign on each axis, so 0 to 7 gives the eight
            // corners: c = 5, binary 101, is +x, -y, +z.
            const vt::Vec3 local{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z};
            // The corner goes from the mesh's own space to the world and then to the screen. The
            // 1280 by 720 given here must match the canvas size, or the box could not be compared
            // with canvas rectangles.
            const vt::Vec3 p = camera.worldToScreenPoint(m->object().transform().transformPoint(local), 1280, 720);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every vehicle on the turntable, the long bus and truck too, stays in the open middle of the
// showroom: none slides under a tag, a plate or a button of the vehicle panel.
TEST(MenuLayout, eachShowroomModelStaysClearOfTheVehiclePanelsPlatesAndButtons) {
    auto session = makeSession();
    vt::World& world = session->world();
    ASSERT_TRUE(openMenu(world));
    // A failed assertion in here leaves only the lambda, and the test itself runs on.
    auto press = [&](const char* path) {
        vt::Object* o = world.findPath(path);
        ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
        ASSERT_TRUE(world.service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
        world.step(kFrame);
    };
    press("/Canvas/MainPanel/Career");
    vt::Object* display = world.findPath("/Showroom/Display");
    vt::Object* panel = world.findPath("/Canvas/VehiclePanel");
    vt::Camera* camera = vt::Camera::main(world);
    ASSERT_TRUE(display && panel && camera);
    const std::size_t count = display->children().size();
    ASSERT_GE(count, 9u) << "the bus and the truck are in the line";
    // Model i is expected on show after i presses of Right, so the order of the display's children
    // must be the order in which the showroom browses.
    for (std::size_t i = 0; i < count; ++i) {
        const vt::Object* model = display->children()[i];
        SCOPED_TRACE(model->name());
        ASSERT_TRUE(model->activeInHierarchy());
        // The turntable turns: the box of a whole turn, in steps of 15 degrees.
        vt::Rect box = screenBox(*model, *camera);
        // Turning the display turns the model with it. No frame is stepped between poses, as
        // screenBox reads the transforms directly.
        for (int a = 15; a < 360; a += 15) {
            display->transform().setLocalEulerAngles({0, float(a), 0});
            const vt::Rect r = screenBox(*model, *camera);
            // The far edges are taken before box.x and box.y move, because width and height count
            // from them. With a box at 400, 200 wide, and a pose at 380, 190 wide, the right edge
            // stays 600 and the width becomes 220; moving x first would lose 20 of it.
            const float x1 = std::max(box.x + box.width, r.x + r.width), y1 = std::max(box.y + box.height, r.y + r.height);
            box.x = std::min(box.x, r.x);
            box.y = std::min(box.y, r.y);
            box.width = x1 - box.x;
            box.height = y1 - box.y;
        }
        for (const vt::Object* part : panel->children()) {
            // Details is passed over as a whole because its cards are tested one by one below, so
            // a model may show in the gaps between them.
            if (!part->activeInHierarchy() || part->name() == "Details") continue;
            const auto* rt = part->getComponent<vt::RectTransform>();
            if (!rt) continue;
            EXPECT_FALSE(overlap(box, rt->canvasRect())) << describe(box) << " runs under " << part->path();
        }
        for (const vt::Object* card : world.findPath("/Canvas/VehiclePanel/Details")->children()) {
            if (!card->activeInHierarchy()) continue;
            EXPECT_FALSE(overlap(box, card->getComponent<vt::RectTransform>()->canvasRect()))
                << describe(box) << " runs under " << card->path();
        }
        // No press follows the last model, which keeps the walk to one pass along the line.
        if (i + 1 < count) press("/Canvas/VehiclePanel/Right");
    }
}

}  // namespace
}  // namespace content::test

namespace content::test {
namespace {

// A locked tile's shade was see-through, so its number read through the lock icon. The number
// must lie under something opaque drawn after it while locked, and under nothing while open.
TEST(MenuLayout, aLockedLevelTileHidesItsNumberAndAnOpenOneShowsIt) {
    auto session = makeSession();
    vt::World& world = session->world();
    ASSERT_TRUE(openMenu(world));
    for (const char* path : {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play"}) {
        vt::Object* o = world.findPath(path);
        ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
        ASSERT_TRUE(world.service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
        world.step(kFrame);
    }
    // The check relies on this list being in drawing order: an element with a higher index is
    // painted over those before it. It is taken once, after the last press, and describes that
    // screen only.
    const std::vector<vt::UiElement> drawn = world.service<vt::UiSystem>().elements();
    auto contains = [](const vt::Rect& outer, const vt::Rect& in) {
        return in.x >= outer.x - 0.5f && in.y >= outer.y - 0.5f && in.x + in.width <= outer.x + outer.width + 0.5f &&
               in.y + in.height <= outer.y + outer.height + 0.5f;
    };
    int locked = 0, open = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const vt::Object* label = drawn[i].object;
        // The rfind from position 0 is a prefix test, so the label's parent must have a name that
        // starts with Level. Each label that gets through must have a Lock beside it, active or
        // not.
        if (label->name() != "Label" || !label->parent() || label->parent()->name().rfind("Level", 0) != 0) continue;
        const vt::Object* lock = world.findPath(label->parent()->path() + "/Lock");
        ASSERT_NE(lock, nullptr) << label->path();
        bool hidden = false;
        // One later image must cover the whole label by itself at full alpha. A shade at 0.9 does
        // not count, nor do two images that each cover half, and the search ends at the first that
        // does.
        for (std::size_t j = i + 1; j < drawn.size() && !hidden; ++j)
            hidden = drawn[j].image && drawn[j].image->color.a >= 1.0f &&
                     contains(drawn[j].screenRect, drawn[i].screenRect);
        const bool isLocked = lock->activeInHierarchy();
        // This fails in both directions: a locked number that can be read, and an open one that is
        // covered.
        EXPECT_EQ(hidden, isLocked) << label->path() << (isLocked ? " shows through its lock" : " is hidden though open");
        (isLocked ? locked : open) += 1;
    }
    // These minimums keep the test from passing when the name filter matches nothing or when the
    // tiles are all in one state.
    EXPECT_GE(locked, 5);
    EXPECT_GE(open, 1);
}

}  // namespace
}  // namespace content::test
