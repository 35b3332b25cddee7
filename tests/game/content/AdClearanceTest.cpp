// The banners of the driving screen and its panels never lie over what the player has to read
// or press: the small banner once sat over the speedometer's "km/h". Checked where the desktop
// front end draws them, on a wide screen, a 4:3 one and a long phone, in every HUD layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "frontend/gl/AdsOverlay.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "LayoutSupport.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{1280, 720}, {960, 720}, {2400, 1080}};

bool under(const vt::Object& o, const std::string& root) {
    const std::string& p = o.path();
    return p.size() >= root.size() && p.compare(0, root.size(), root) == 0 &&
           (p.size() == root.size() || p[root.size()] == '/');
}

// The banners up now, in screen pixels.
std::vector<vt::Rect> bannersShown(vt::World& world, const Screen& s) {
    const vt::HouseAds::State& st = world.service<vt::AdsMediation>().houseAds()->state();
    std::vector<vt::Rect> out;
    if (st.small.visible)
        out.push_back(frontend::AdsOverlay::bannerRect(st.small.position, vt::HouseAds::kSmallBannerWidth,
                                                       vt::HouseAds::kSmallBannerHeight, s.w, s.h));
    if (st.medium.visible)
        out.push_back(frontend::AdsOverlay::bannerRect(st.medium.position, vt::HouseAds::kMediumBannerWidth,
                                                       vt::HouseAds::kMediumBannerHeight, s.w, s.h));
    return out;
}

// Every drawn plate, icon and text under `roots` that a banner covers. Screen-wide backdrops
// (a panel's dimming) lie under everything and are left out.
std::vector<std::string> covered(vt::World& world, const Screen& s, const std::vector<std::string>& roots) {
    const std::vector<vt::Rect> banners = bannersShown(world, s);
    std::vector<std::string> out;
    for (const vt::UiElement& e : world.service<vt::UiSystem>().elements()) {
        const bool drawn = (e.image && e.image->color.a > 0) || (e.text && !e.text->text().empty());
        if (!drawn) continue;
        if (e.screenRect.width >= 0.9f * s.w && e.screenRect.height >= 0.9f * s.h) continue;
        bool mine = false;
        for (const std::string& r : roots) mine = mine || under(*e.object, r);
        if (!mine) continue;
        for (const vt::Rect& b : banners)
            if (overlap(e.screenRect, b))
                out.push_back(e.object->path() + " " + describe(e.screenRect) + " under the banner " + describe(b));
    }
    // The map is a camera's corner of the screen, not a UI element.
    if (const vt::Object* map = world.findPath("/MapCamera")) {
        const vt::ViewportRect v = map->getComponent<vt::Camera>()->viewport;
        const vt::Rect r{v.x * s.w, v.y * s.h, v.w * s.w, v.h * s.h};
        for (const vt::Rect& b : banners)
            if (overlap(r, b)) out.push_back("the map " + describe(r) + " under the banner " + describe(b));
    }
    return out;
}

struct Layout {
    bool oneHanded, largeText;
    const char* control;
};

std::unique_ptr<TestSession> driveWithBanner(const Screen& s, const Layout& l) {
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Input>().setScreenSize(s.w, s.h);
    auto& settings = world.service<vt::Settings>();
    settings.set(keys::SelectedTask, 0);
    settings.set(keys::ControlType, l.control);
    settings.set(keys::OneHandedControls, l.oneHanded);
    settings.set(keys::LargeHudText, l.largeText);
    EXPECT_TRUE(loadScene(world, "GamePlayVortrel"));
    runSeconds(world, 0.3);
    return session;
}

TEST(AdClearance, whileDrivingTheSmallBannerCoversNoPartOfTheHudInAnyLayoutOrScreen) {
    const Layout layouts[] = {{false, false, "Dpad"}, {false, false, "Steer"}, {true, false, "Dpad"},
                              {true, false, "Steer"}, {false, true, "Dpad"},   {true, true, "Steer"}};
    for (const Screen& s : kScreens)
        for (const Layout& l : layouts) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (l.oneHanded ? " one-handed" : "") +
                         (l.largeText ? " large text " : " ") + l.control);
            auto session = driveWithBanner(s, l);
            vt::World& world = session->world();
            ASSERT_TRUE(world.service<vt::AdsMediation>().houseAds()->state().small.visible);
            // The checkpoint plate shows once a route starts; here it is shown as it will be.
            world.findPath("/Canvas/HUD/CheckPoints")->setActive(true);
            world.step(kFrame);
            for (const std::string& c : covered(world, s, {"/Canvas/HUD", "/RCC_Canves"})) ADD_FAILURE() << c;
        }
}

// The pause and failure panels bring the medium banner; it keeps off their windows.
TEST(AdClearance, thePanelsBannerKeepsOffThePanelsWindow) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        auto session = driveWithBanner(s, {false, false, "Dpad"});
        vt::World& world = session->world();
        auto* gameplay = world.findFirst<game::TruckGamePlay>();
        ASSERT_NE(gameplay, nullptr);
        for (vt::Object* panel : {gameplay->PausedController.get(), gameplay->GameOverController.get()}) {
            ASSERT_NE(panel, nullptr);
            SCOPED_TRACE(panel->path());
            panel->setActive(true);
            world.step(kFrame);
            ASSERT_TRUE(world.service<vt::AdsMediation>().houseAds()->state().medium.visible);
            for (const std::string& c : covered(world, s, {panel->path()})) ADD_FAILURE() << c;
            panel->setActive(false);
            world.step(kFrame);
        }
    }
}

}  // namespace
}  // namespace content::test
