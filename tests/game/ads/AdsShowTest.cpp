// Ad placements ask for their ad when their object comes on and hide their banner when it goes
// off, through the one mediation layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.hpp"
#include "game/ads/AdsShow.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Every request, as "small@3", "medium@1", "interstitial", "hide small", "hide medium".
class RecordingAds : public vt::AdsBackend {
public:
    // Keeps a reference to the caller's list, which must outlive this backend.
    explicit RecordingAds(std::vector<std::string>& calls) : calls_(calls) {}
    void showSmallBanner(vt::AdPosition p) override { calls_.push_back("small@" + std::to_string(int(p))); }
    void showMediumBanner(vt::AdPosition p) override { calls_.push_back("medium@" + std::to_string(int(p))); }
    void showInterstitial() override { calls_.push_back("interstitial"); }
    void hideSmallBanner() override { calls_.push_back("hide small"); }
    void hideMediumBanner() override { calls_.push_back("hide medium"); }

private:
    std::vector<std::string>& calls_;
};

// A world with the mediation layer as a service. The members are built in the order they are
// declared, so the list and the world are ready when the constructor makes the service from them.
struct AdsWorld {
    std::vector<std::string> calls;  // outlives the world, whose placements hide as it goes
    vt::World world;
    vt::AdsMediation& ads;

    // With houseAds the layer gets no backend and tests read what is showing from ads.houseAds();
    // calls then stays empty, as no recorder exists.
    explicit AdsWorld(bool houseAds = false)
        : ads(world.addService(std::make_unique<vt::AdsMediation>(
              world, vt::AdIds{}, houseAds ? nullptr : std::make_unique<RecordingAds>(calls)))) {}

    // A placement on an object that starts switched off.
    vt::Object& placement(const std::string& name, int type, int position) {
        vt::Object& o = world.createObject(name);
        // Off before the component is added, so both fields are set by the time a test switches
        // the object on and nothing is asked for during set-up.
        o.setActive(false);
        auto& a = o.addComponent<AdsShow>();
        // The cast lets a case pass a number outside the known kinds, such as 7.
        a.adsType = AdsShow::AdsType(type);
        a.adPosition = position;
        return o;
    }
};

struct PlacementCase {
    int type;
    int position;
    std::vector<std::string> onShow;
    std::vector<std::string> onHide;
};

TEST(AdsShow, eachKindAsksForItsAdWhenShownAndHidesItsBannerWhenHidden) {
    const PlacementCase cases[] = {
        {0, 0, {"small@0"}, {"hide small"}},
        {0, 5, {"small@5"}, {"hide small"}},
        {1, 1, {"medium@1"}, {"hide medium"}},
        {1, 6, {"medium@6"}, {"hide medium"}},
        {2, 3, {"interstitial"}, {}},
        {7, 2, {"interstitial"}, {}},  // any other kind is an interstitial
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.position));
        // A fresh world for each case, so the calls recorded belong to that case alone.
        AdsWorld w;
        vt::Object& o = w.placement("Panel", c.type, c.position);
        EXPECT_TRUE(w.calls.empty());
        o.setActive(true);
        EXPECT_EQ(w.calls, c.onShow);
        // Cleared between the two steps so that onHide lists only what switching off caused.
        w.calls.clear();
        o.setActive(false);
        EXPECT_EQ(w.calls, c.onHide);
    }
}

TEST(AdsShow, aPanelShownTwiceAsksTwiceAndAToggledInterstitialComesAgain) {
    AdsWorld w;
    vt::Object& banner = w.placement("Banner", 1, 4);
    vt::Object& full = w.placement("Full", 2, 0);
    for (int i = 0; i < 2; ++i) {
        banner.setActive(true);
        full.setActive(true);
        banner.setActive(false);
        full.setActive(false);
    }
    // Each round gives three calls: medium@4, interstitial, hide medium. Switching the
    // interstitial's object off adds none, so two rounds make six.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"medium@4", "interstitial", "hide medium", "medium@4",
                                                 "interstitial", "hide medium"}));
}

TEST(AdsShow, aPlacementUnderAPanelFollowsThePanel) {
    AdsWorld w;
    vt::Object& panel = w.world.createObject("Panel");
    panel.setActive(false);
    vt::Object& o = w.placement("Banner", 0, 1);
    o.transform().setParent(&panel);
    // Sets only the banner's own flag: its parent is still off, so it isn't active in the
    // hierarchy and must not ask yet. The panel's switch alone then brings both calls.
    o.setActive(true);
    EXPECT_TRUE(w.calls.empty());
    panel.setActive(true);
    panel.setActive(false);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"small@1", "hide small"}));
}

TEST(AdsShow, hidingEitherOfTwoPlacementsOfOneKindHidesThatBannerForBoth) {
    AdsWorld w(true);
    vt::HouseAds* house = w.ads.houseAds();
    ASSERT_TRUE(house);
    vt::Object& a = w.placement("A", 0, 0);
    vt::Object& b = w.placement("B", 0, 1);
    a.setActive(true);
    b.setActive(true);
    EXPECT_TRUE(house->state().small.visible);
    // B asked last, with position 1, and there is one small banner, so its position replaces the
    // one A asked for.
    EXPECT_EQ(house->state().small.position, vt::AdPosition::Bottom);
    b.setActive(false);
    // A is still switched on, yet its banner is gone: the hide names a kind of banner and not the
    // placement that asked for it.
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(house->state().small.visible);
}

TEST(AdsShow, withAdsDeclinedNoPlacementReachesTheNetworkUntilThePlayerSaysYes) {
    AdsWorld w;
    vt::Object& small = w.placement("Small", 0, 2);
    vt::Object& medium = w.placement("Medium", 1, 4);
    vt::Object& full = w.placement("Full", 2, 0);
    // The second flag is the answer on ads: false here, true when the player says yes below.
    game::startConsent(w.world, game::ConsentChoice{true, false});
    w.calls.clear();  // the take-down as ads go off
    for (vt::Object* o : {&small, &medium, &full}) o->setActive(true);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(w.calls.empty()) << w.calls.front();
    // Switched off again so that switching one on after the yes is a real change and makes it ask.
    for (vt::Object* o : {&small, &medium, &full}) o->setActive(false);
    game::startConsent(w.world, game::ConsentChoice{true, true});
    // Drops anything recorded up to the yes; only the request made after it counts.
    w.calls.clear();
    small.setActive(true);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"small@2"}));
}

TEST(AdsShow, aBannerShowsAtThePositionItsPlacementNames) {
    // Runs through the position codes 0 to 6 and reads each back as a number, so a code that is
    // remapped or clamped on the way shows up.
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        AdsWorld w(true);
        w.placement("Medium", 1, code).setActive(true);
        EXPECT_TRUE(w.ads.houseAds()->state().medium.visible);
        EXPECT_EQ(int(w.ads.houseAds()->state().medium.position), code);
    }
}

TEST(AdsShow, aPlacementActiveInALoadedSceneAsksAtOnce) {
    registerGameTypes();  // the scene file names the type
    AdsWorld w;
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("vortrel-ads-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the scene is loaded.
    std::ofstream(path) << R"({"objects":[{"name":"Menu","children":[)"
                        << R"({"name":"Banner","components":[{"type":"AdsShow","adsType":1,"adPosition":4}]},)"
                        << R"({"name":"Later","active":false,"components":[{"type":"AdsShow","adsType":2}]}]}]})";
    auto& scenes = w.world.addService(
        std::make_unique<vt::SceneManager>(w.world, vt::BuildList({{"Menu", path.string()}})));
    vt::LogCapture log;
    ASSERT_TRUE(scenes.loadScene("Menu"));
    w.world.step(kFrame);
    // On failure the last log line is shown, as the likeliest reason the scene did not come up.
    ASSERT_EQ(scenes.activeSceneName(), "Menu") << (log.lines().empty() ? "" : log.lines().back());
    // Only the medium banner has asked: "Later" is switched off in the file, so its interstitial
    // stays silent.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"medium@4"}));
    std::filesystem::remove(path);
}

TEST(AdsShow, withoutAMediationLayerAPlacementSaysSoEachTimeItActs) {
    vt::World world;
    vt::Object& o = world.createObject("Banner");
    o.setActive(false);
    o.addComponent<AdsShow>();
    // Capture starts after set-up, so the two lines counted are one for switching on and one for
    // switching off.
    vt::LogCapture log;
    o.setActive(true);
    o.setActive(false);
    EXPECT_EQ(log.count("no ads mediation layer"), 2u);
}

}  // namespace
}  // namespace game::test
