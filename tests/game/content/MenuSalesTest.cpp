// The menu's sales and environments played through as a player would, judged by what the level
// then shows: the vehicle driven, the re-skin's materials, the corner map, the weather. And the
// black-out between panels, which shows and takes the pointer while it is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "game/flow/BlackOutFade.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/WeatherScriptForMain.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

constexpr const char* kVeh = "/Canvas/VehiclePanel";
constexpr const char* kEnv = "/Canvas/EnvPanel";
constexpr const char* kList = "/Canvas/LevelPanel";

class MenuSales : public ::testing::Test {
protected:
    void SetUp() override { session = makeSession(); }
    vt::World& world() { return session->world(); }
    vt::Settings& settings() { return world().service<vt::Settings>(); }
    const std::string& scene() { return world().service<vt::SceneManager>().activeSceneName(); }
    vt::Object* at(const std::string& path) {
        vt::Object* o = world().findPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o;
    }
    bool press(const std::string& path) {
        vt::Object* o = at(path);
        auto* b = o ? o->getComponent<vt::Button>() : nullptr;
        if (!b) {
            ADD_FAILURE() << "no button " << path;
            return false;
        }
        const bool pressed = world().service<vt::UiSystem>().press(*b);
        world().step(kFrame);
        return pressed;
    }
    bool active(const std::string& path) {
        vt::Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    // Plays the level the list has stored, through its play button and the loading indicator.
    void playFromList(int level) {
        ASSERT_TRUE(press(std::string(kList) + "/Tabs/Tab" + std::to_string(level / 10) + "/Level" +
                          std::to_string(level)));
        ASSERT_TRUE(press(std::string(kList) + "/Play"));
        waitForLevel();
    }
    void waitForLevel() {
        runSeconds(world(), loadingSeconds(world()) + 0.1);
        ASSERT_EQ(scene(), "GamePlayVortrel");
        runSeconds(world(), 0.5);
    }
    std::string material(int level, const std::string& childPath) {
        vt::Object* o = world().findPath("/Levels/Level" + std::to_string(level) + childPath);
        auto* r = o ? o->getComponentInChildren<vt::MeshRenderer>(true) : nullptr;
        return r ? r->material.name : "(none)";
    }
    bool mapShown(int level, const char* which) {
        return active("/Levels/Level" + std::to_string(level) + "/EnvironmentSetting/" + which);
    }
    std::unique_ptr<TestSession> session;
};

struct EnvCardCase {
    const char* name;
    const char* card;
    int level;          // the level the card leads to
    const char* ground;  // what the level then shows
    const char* road;
    const char* map;    // the corner map's re-skin ground shown, nullptr: the level's own
    bool snowFalls;
};

// Each card of "CHOOSE A WORLD" gives the look it names: the city card the level's own, snow the
// snow look on the snow level, the mountain (bought) the green hills on the level picked.
TEST_F(MenuSales, eachEnvironmentCardGivesTheLevelTheLookItNames) {
    const EnvCardCase cases[] = {
        {"city", "City", 0, "Ground", "Asphalt", nullptr, false},
        {"snow", "Snow", 14, "SnowGround", "SnowRoad", "SnowMap", true},
        {"mountain", "Mountain", 0, "GreenGround", "GreenRoad", "GreenMap", false},
    };
    for (const EnvCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        session = makeSession();
        settings().set(keys::LockEnv1, 1);
        LogWatch log;
        ASSERT_TRUE(openMenu(world()));
        ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
        ASSERT_TRUE(press(std::string(kVeh) + "/Play"));
        ASSERT_TRUE(press(std::string(kList) + "/Back"));
        ASSERT_TRUE(active(kEnv));
        ASSERT_TRUE(press(std::string(kEnv) + "/" + c.card));
        if (active(kList)) playFromList(c.level);
        else waitForLevel();
        ASSERT_EQ(settings().get(keys::SelectedTask, -1), c.level);
        EXPECT_EQ(material(c.level, "/Ground"), c.ground);
        EXPECT_EQ(material(c.level, "/Roads"), c.road);
        EXPECT_EQ(mapShown(c.level, "GreenMap"), c.map && std::string(c.map) == "GreenMap");
        EXPECT_EQ(mapShown(c.level, "SnowMap"), c.map && std::string(c.map) == "SnowMap");
        auto* weather = world().findFirst<game::WeatherScriptForMain>();
        ASSERT_TRUE(weather && weather->SnowParticals);
        EXPECT_EQ(weather->SnowParticals->activeInHierarchy(), c.snowFalls);
        EXPECT_TRUE(log.problems().empty()) << log.joined();
    }
}

// The mountain is sold: locked it takes no press (a key on it included), bought it stays open.
TEST_F(MenuSales, theMountainIsBoughtOnceAndOnlyThenOpensTheLevelList) {
    settings().set(keys::BusTotalCoins, 350);
    ASSERT_TRUE(openMenu(world()));
    ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
    ASSERT_TRUE(press(std::string(kVeh) + "/Play"));
    ASSERT_TRUE(press(std::string(kList) + "/Back"));
    const std::string mountain = std::string(kEnv) + "/Mountain";
    ASSERT_TRUE(active(mountain + "/Lock"));
    {
        vt::LogCapture refused;  // the refused press says so
        EXPECT_FALSE(press(mountain));
    }
    EXPECT_TRUE(active(kEnv));
    EXPECT_FALSE(active(kList));

    ASSERT_TRUE(press(std::string(kEnv) + "/BuyMountain"));
    EXPECT_EQ(settings().get(keys::BusTotalCoins), 50);
    EXPECT_EQ(settings().get(keys::LockEnv1), 1);
    EXPECT_FALSE(active(mountain + "/Lock"));
    ASSERT_TRUE(press(std::string(kEnv) + "/BuyMountain"));  // bought once is bought
    EXPECT_EQ(settings().get(keys::BusTotalCoins), 50);
    ASSERT_TRUE(press(mountain));
    EXPECT_TRUE(active(kList));
    EXPECT_EQ(settings().get(keys::SelectedEnv, -1), 1);
    EXPECT_EQ(settings().get(keys::Jungle, -1), 2);
}

struct SaleCase {
    const char* name;
    int item;      // LockBus1 or LockBus2
    int vehicle;   // the vehicle it sells
    int coins;     // the balance at the start
    bool bought;
};

// The vehicle panel's two vehicles for coins: the lock is the buy button; once bought a press on
// the item chooses that vehicle, and the level is driven in it.
TEST_F(MenuSales, theVehiclePanelSellsItsTwoVehiclesAndTheLevelIsDrivenInTheOneChosen) {
    const SaleCase cases[] = {
        {"the rickshaw with its price exactly", 1, 9, 3500, true},
        {"the comet", 2, 10, 5000, true},
        {"one coin short", 1, 9, 3499, false},
    };
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        session = makeSession();
        settings().set(keys::BusTotalCoins, c.coins);
        ASSERT_TRUE(openMenu(world()));
        ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
        const std::string item = std::string(kVeh) + "/LockBus" + std::to_string(c.item);
        ASSERT_TRUE(active(item + "/Lock"));
        ASSERT_TRUE(press(item + "/Lock"));
        EXPECT_EQ(active(item + "/Lock"), !c.bought);
        const int price = c.bought ? c.coins - settings().get(keys::BusTotalCoins) : 0;
        EXPECT_EQ(settings().get(keys::BusTotalCoins), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(settings().get(keys::LockBus(c.item)), c.bought ? 1 : 0);
        EXPECT_EQ(settings().get(keys::Car(c.vehicle)), c.bought ? 1 : 0);
        if (!c.bought) {
            vt::LogCapture refused;
            EXPECT_FALSE(press(item));  // a locked item chooses nothing
            EXPECT_EQ(settings().get(keys::SelectedBus, -1), 0);
            continue;
        }
        EXPECT_GT(price, 0);
        // Buying does not choose it; a press on the item does.
        EXPECT_EQ(settings().get(keys::SelectedBus, -1), 0);
        ASSERT_TRUE(press(item));
        EXPECT_EQ(settings().get(keys::SelectedBus, -1), c.vehicle);
        ASSERT_TRUE(press(std::string(kVeh) + "/Play"));
        playFromList(0);
        vt::Object* player = world().findWithTag("Player");
        ASSERT_TRUE(player);
        EXPECT_EQ(player->name(), "Vehicle" + std::to_string(c.vehicle));
    }
}

// Bought on either screen it is owned on both: the showroom sells it no more, the panel's lock
// stays open on the next visit, and a second press on the lock charges nothing.
TEST_F(MenuSales, aVehicleBoughtOnEitherScreenIsOwnedOnBothAndNeverChargedTwice) {
    settings().set(keys::BusTotalCoins, 20000);
    settings().set(keys::Car(10), 1);  // the comet, from the showroom
    ASSERT_TRUE(openMenu(world()));
    ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
    EXPECT_FALSE(active(std::string(kVeh) + "/LockBus2/Lock"));
    ASSERT_TRUE(press(std::string(kVeh) + "/LockBus1/Lock"));
    const int afterOne = settings().get(keys::BusTotalCoins);
    EXPECT_LT(afterOne, 20000);
    // Browsed onto in the showroom, the rickshaw is owned: no price, no buy button.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(press(std::string(kVeh) + "/Right"));
    EXPECT_TRUE(active(std::string(kVeh) + "/Play"));
    EXPECT_FALSE(active(std::string(kVeh) + "/Buy"));
    EXPECT_EQ(settings().get(keys::SelectedBus, -1), 9);
    ASSERT_TRUE(press(std::string(kVeh) + "/Right"));
    EXPECT_EQ(settings().get(keys::Car(9)), 1) << "the showroom's own list kept the rickshaw";

    // The next visit of the menu.
    ASSERT_TRUE(openMenu(world()));
    ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
    for (int item : {1, 2}) {
        const std::string path = std::string(kVeh) + "/LockBus" + std::to_string(item);
        EXPECT_FALSE(active(path + "/Lock")) << path;
        EXPECT_TRUE(world().findPath(path)->getComponent<vt::Button>()->isInteractable()) << path;
    }
    EXPECT_EQ(settings().get(keys::BusTotalCoins), afterOne);
}

// Between panels the black-out shows black at once and fades; while it is up the pointer meets
// it, not the button beneath, and once it has gone the same point reaches the button.
TEST_F(MenuSales, theBlackOutShowsAndTakesThePointerUntilItHasFaded) {
    ASSERT_TRUE(openMenu(world()));
    ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
    runSeconds(world(), 1);
    ASSERT_TRUE(press(std::string(kVeh) + "/Back"));  // the vehicle panel's Close
    vt::Object* blackOut = at("/Canvas/BlackOut");
    ASSERT_TRUE(blackOut && blackOut->activeSelf());
    auto* fade = blackOut->getComponent<game::BlackOutFade>();
    ASSERT_TRUE(fade);
    EXPECT_GT(fade->alpha(), 0.95f);
    ASSERT_TRUE(active("/Canvas/MainPanel"));

    auto& ui = world().service<vt::UiSystem>();
    vt::Rect career{};
    for (const vt::UiElement& e : ui.elements())
        if (e.object == at("/Canvas/MainPanel/Career")) career = e.screenRect;
    ASSERT_GT(career.width, 0);
    const vt::Vec2 point = career.center();
    EXPECT_EQ(ui.selectableAt(point), nullptr);
    EXPECT_TRUE(ui.isOverUi(point));
    runSeconds(world(), fade->holdSeconds + fade->fadeSeconds / 2);
    EXPECT_LT(fade->alpha(), 0.9f);
    EXPECT_GT(fade->alpha(), 0.1f);
    EXPECT_EQ(ui.selectableAt(point), nullptr);
    runSeconds(world(), fade->fadeSeconds);
    EXPECT_FALSE(blackOut->activeSelf());
    EXPECT_EQ(ui.selectableAt(point), at("/Canvas/MainPanel/Career")->getComponent<vt::Button>());
}

// Keeps the links it is asked to open; opens none.
class KeptLinks : public vt::LinkOpener {
public:
    explicit KeptLinks(std::vector<std::string>& links) : links_(links) {}
    bool open(const std::string& link) override {
        links_.push_back(link);
        return true;
    }

private:
    std::vector<std::string>& links_;
};

// The handlers that had no button: each is reached from where a player meets it.
TEST_F(MenuSales, theMenusOtherButtonsReachTheirHandlers) {
    std::vector<std::string> links;
    world().service<vt::AppServices>().setOpener(std::make_unique<KeptLinks>(links));
    settings().set(keys::Star(1), 2);
    settings().set(keys::lockFrom, 1);
    LogWatch log;
    ASSERT_TRUE(openMenu(world()));
    // The rating dialog is in the scene and closed as the menu opens.
    vt::Object* rate = world().findPath("/Canvas/RateUsDialogue");
    ASSERT_TRUE(rate);
    EXPECT_FALSE(rate->activeSelf());
    // A level's tile lights its stars as it is picked.
    ASSERT_TRUE(press("/Canvas/MainPanel/Career"));
    ASSERT_TRUE(press(std::string(kVeh) + "/Play"));
    const std::string stars = std::string(kList) + "/Tabs/Tab0/Level1/Stars/Star";
    EXPECT_NE(at(stars + "0")->getComponent<vt::Image>()->color, vt::Color(1, 0.9215686f, 0.0156863f, 1));
    ASSERT_TRUE(press(std::string(kList) + "/Tabs/Tab0/Level1"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(at(stars + std::to_string(k))->getComponent<vt::Image>()->color ==
                      vt::Color(1, 0.9215686f, 0.0156863f, 1),
                  k < 2)
            << "star " << k;
    EXPECT_TRUE(log.problems().empty()) << log.joined();

    // The ten-level lock screen: the maker's page and a way out of the game.
    ASSERT_TRUE(loadScene(world(), "startMenu"));
    world().step(kFrame);
    ASSERT_TRUE(press("/Canvas/MoreGames"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], world().service<vt::AppServices>().developerPage());
    EXPECT_FALSE(world().service<vt::AppServices>().quitRequested());
    ASSERT_TRUE(press("/Canvas/Quit"));
    EXPECT_TRUE(world().service<vt::AppServices>().quitRequested());
}

}  // namespace
}  // namespace content::test
