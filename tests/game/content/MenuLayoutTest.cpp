// The main menu scene's screens as a player reaches them: every button that shows lies inside
// the screen, and no two buttons of one panel cover each other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

bool overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const vt::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height)) + ")";
}

// The canvas's top-level child a button belongs to.
const vt::Object* panelOf(const vt::Object& o) {
    const vt::Object* p = &o;
    while (p->parent() && !p->parent()->getComponent<vt::Canvas>()) p = p->parent();
    return p;
}

struct Screen {
    const char* name;
    std::vector<const char*> presses;  // from the main menu of a fresh save
    const char* shown;                 // the panel that must be up
};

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
        {"daily reward", {"/Canvas/MainPanel/Daily"}, "/Canvas/DailyRewardPanel"},
        {"exit dialog", {"/Canvas/MainPanel/Back"}, "/Canvas/ExitDialog"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        auto session = makeSession();
        vt::World& world = session->world();
        ASSERT_TRUE(openMenu(world));
        for (const char* path : s.presses) {
            vt::Object* o = world.findPath(path);
            ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
            ASSERT_TRUE(world.service<vt::UiSystem>().press(*o->getComponent<vt::Button>())) << path;
            world.step(kFrame);
        }
        vt::Object* shown = world.findPath(s.shown);
        ASSERT_TRUE(shown && shown->activeInHierarchy()) << s.shown;

        const vt::Rect screen{0, 0, 1280, 720};
        std::map<const vt::Object*, std::vector<vt::Button*>> byPanel;
        for (vt::Button* b : world.findAll<vt::Button>()) {
            if (!b->object().activeInHierarchy()) continue;
            const vt::Rect r = b->object().getComponent<vt::RectTransform>()->canvasRect();
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
                        r.y + r.height <= screen.height)
                << b->object().path() << " " << describe(r) << " leaves the screen";
            byPanel[panelOf(b->object())].push_back(b);
        }
        EXPECT_GE(byPanel[panelOf(*shown)].size(), 1u);
        for (const auto& [panel, buttons] : byPanel)
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    const vt::Rect a = buttons[i]->object().getComponent<vt::RectTransform>()->canvasRect();
                    const vt::Rect b = buttons[j]->object().getComponent<vt::RectTransform>()->canvasRect();
                    EXPECT_FALSE(overlap(a, b)) << panel->path() << ": " << buttons[i]->object().path() << " "
                                                << describe(a) << " covers " << buttons[j]->object().path() << " "
                                                << describe(b);
                }
    }
}

}  // namespace
}  // namespace content::test
