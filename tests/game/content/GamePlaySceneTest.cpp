// What the gameplay scene holds, read from the file as loaded, before the controller trims it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "ContentSupport.hpp"
#include "audio/AudioSource.hpp"
#include "missions/CheckPointCollider.hpp"
#include "missions/CheckPointCollider1.hpp"
#include "missions/CheckPointController.hpp"
#include "missions/CheckPointHander.hpp"
#include "missions/CheckPointStart.hpp"
#include "missions/MapPoint.hpp"
#include "missions/MidPoint.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "play/CountDownTime.hpp"
#include "play/LevelInfoRickShaw.hpp"
#include "play/Timer.hpp"
#include "play/TruckGamePlay.hpp"
#include "render/Camera.hpp"
#include "render/Layers.hpp"
#include "render/Light.hpp"
#include "render/MaterialLibrary.hpp"
#include "render/MeshRenderer.hpp"
#include "render/SceneRenderSettings.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/SceneLoader.hpp"
#include "sound/AudioHandler.hpp"
#include "sound/BusSoundController.hpp"
#include "sound/HappySoundScript.hpp"
#include "sound/MusicManager.hpp"
#include "sound/TriggerToPlaySound.hpp"
#include "services/SoundController.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "vehicle/SteeringWheel.hpp"
#include "vehicle/DrivingControls.hpp"
#include "vehicle/VehicleCamera.hpp"
#include "vehicle/VehicleController.hpp"

namespace content::test {
namespace {

const int kWholeLevels[] = {0, 1, 2, 4, 13, 14};

class GamePlayScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session_ = makeSession().release();
        const auto r = vt::SceneLoader::loadFile(session_->world(), "scenes/GamePlayVortrel.json");
        ASSERT_TRUE(r.ok);
    }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
    }
    static vt::World& world() { return session_->world(); }
    static vt::Object& at(const std::string& path) {
        vt::Object* o = world().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static game::TruckGamePlay& controller() {
        return *at("/GamePlayController").getComponent<game::TruckGamePlay>();
    }
    static inline TestSession* session_ = nullptr;
};

// Is a point (x, z) over the top of one of the level's road boxes?
bool onRoad(const vt::Object& roads, vt::Vec3 p) {
    for (vt::Object* r : roads.children()) {
        if (!r->getComponent<vt::BoxCollider>()) continue;
        vt::Vec3 l = r->transform().inverseTransformPoint({p.x, r->transform().position().y, p.z});
        if (std::fabs(l.x) <= 0.5f && std::fabs(l.z) <= 0.5f) return true;
    }
    return false;
}

TEST_F(GamePlayScene, twentyLevelsUnderOneRootEachWithItsStartPointAndTimeLimit) {
    vt::Object& levels = at("/Levels");
    ASSERT_EQ(levels.children().size(), 20u);
    auto& gp = controller();
    ASSERT_EQ(gp.TLevels.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = *levels.children()[std::size_t(i)];
        EXPECT_EQ(lv.name(), "Level" + std::to_string(i));
        EXPECT_EQ(gp.TLevels[std::size_t(i)].get(), &lv);
        auto* info = lv.getComponent<game::LevelInfoRickShaw>();
        ASSERT_NE(info, nullptr);
        EXPECT_GT(info->LevelTime, 0);
        ASSERT_TRUE(info->RickShawPosition);
        EXPECT_EQ(info->RickShawPosition->transform().parent(), &lv);
        // The start point sits on the level's own road, just above its surface.
        vt::Object* roads = child(lv, "Roads");
        ASSERT_NE(roads, nullptr);
        EXPECT_TRUE(onRoad(*roads, info->RickShawPosition->transform().position()));
    }
}

TEST_F(GamePlayScene, eachWholeLevelHasARouteOfSixOrMoreCheckpointsOverSixHundredMetres) {
    for (int i : kWholeLevels) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = at("/Levels/Level" + std::to_string(i));
        auto routes = allInTree<game::CheckPointHander>(lv);
        ASSERT_EQ(routes.size(), 1u);
        game::CheckPointHander& route = *routes[0];
        const auto& kids = route.object().children();
        ASSERT_GE(kids.size(), 6u);
        ASSERT_EQ(route.CheckPoints.size(), kids.size());
        EXPECT_TRUE(route.CheckPointTarget);
        EXPECT_TRUE(route.TargetText);

        vt::Vec3 from = lv.getComponent<game::LevelInfoRickShaw>()->RickShawPosition->transform().position();
        float length = 0;
        vt::Object* roads = child(lv, "Roads");
        for (std::size_t k = 0; k < kids.size(); ++k) {
            SCOPED_TRACE(kids[k]->name());
            EXPECT_EQ(route.CheckPoints[k].get(), kids[k]);
            auto* cp = kids[k]->getComponent<game::CheckPointController>();
            ASSERT_NE(cp, nullptr);
            const bool last = k + 1 == kids.size();
            EXPECT_EQ(cp->NextCheckPoint.get(), last ? nullptr : kids[k + 1]);
            EXPECT_EQ(cp->isFinal, last);
            if (last) {
                EXPECT_EQ(cp->gameplay.get(), &at("/GamePlayController"));
            }
            EXPECT_EQ(cp->CPH.get(), &route);
            EXPECT_GT(cp->NextCPTime, 700.0f);  // each leg allows more than the hurry warning's 11.7 s
            auto* box = kids[k]->getComponent<vt::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_EQ(kids[k]->getComponent<vt::Rigidbody>(), nullptr);
            EXPECT_NE(kids[k]->getComponent<vt::MeshRenderer>(), nullptr);
            ASSERT_TRUE(cp->Tick);
            EXPECT_EQ(cp->Tick->object().transform().parent(), kids[k]);
            EXPECT_TRUE(cp->Tick->playOnAwake());
            EXPECT_FALSE(cp->Tick->object().activeSelf());  // else it ticks as its checkpoint goes live
            auto markers = allInTree<game::MapPoint>(*kids[k]);
            ASSERT_EQ(markers.size(), 1u);
            EXPECT_EQ(markers[0]->object().layer(), vt::layers::MapMarker);
            EXPECT_NE(markers[0]->object().getComponent<vt::SpriteRenderer>(), nullptr);
            // The bot and most players drive straight at the live checkpoint: that line stays on
            // the road the whole way.
            const vt::Vec3 to = kids[k]->transform().position();
            const int samples = 40;
            for (int s = 0; s <= samples; ++s) {
                const float t = float(s) / samples;
                const vt::Vec3 p = from + (to - from) * t;
                if (!onRoad(*roads, p)) {
                    ADD_FAILURE() << "the line to " << kids[k]->name() << " leaves the road at (" << p.x << ", "
                                  << p.z << ")";
                    break;
                }
            }
            length += std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z));
            from = to;
        }
        EXPECT_GE(length, 600.0f);
    }
}

TEST_F(GamePlayScene, eachWholeLevelHasItsStartLineSpeedGateRespawnsAndEdgeMarker) {
    for (int i : kWholeLevels) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = at("/Levels/Level" + std::to_string(i));
        auto starts = allInTree<game::CheckPointStart>(lv);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_TRUE(starts[0]->object().activeSelf());
        ASSERT_TRUE(starts[0]->Particals);
        auto* cheer = starts[0]->object().getComponent<vt::AudioSource>();
        ASSERT_NE(cheer, nullptr);
        EXPECT_FALSE(cheer->playOnAwake());

        auto gates = allInTree<game::CheckPointCollider>(lv);
        ASSERT_GE(gates.size(), 1u);
        for (auto* g : gates) {
            ASSERT_TRUE(g->SnapChatCamera);
            EXPECT_FALSE(g->SnapChatCamera->activeSelf());
            EXPECT_EQ(g->SnapChatCamera->transform().parent(), &g->object());
            ASSERT_NE(g->SnapChatCamera->getComponent<vt::Camera>(), nullptr);
            EXPECT_GT(g->SnapChatCamera->getComponent<vt::Camera>()->depth, 0.0f);
            EXPECT_TRUE(g->object().getComponent<vt::BoxCollider>()->isTrigger);
            EXPECT_NE(g->object().getComponent<vt::AudioSource>(), nullptr);
        }
        EXPECT_GE(allInTree<game::CheckPointCollider1>(lv).size(), 2u);

        auto edges = allInTree<game::MidPoint>(lv);
        ASSERT_EQ(edges.size(), 1u);
        EXPECT_FALSE(edges[0]->object().activeSelf());
        EXPECT_EQ(edges[0]->object().getComponentInParent<game::CheckPointHander>(), nullptr);
        for (auto* m : allInTree<game::MapPoint>(lv)) EXPECT_EQ(m->MapPointMidPoint.get(), &edges[0]->object());

        const auto slow = allInTree<game::TriggerToPlaySound>(lv);
        if (i == 2) {
            ASSERT_GE(slow.size(), 1u);
            for (auto* s : slow) {
                ASSERT_TRUE(s->SlowMotionCamera);
                EXPECT_FALSE(s->SlowMotionCamera->activeSelf());
                EXPECT_NE(s->SlowMotionCamera->getComponent<vt::Camera>(), nullptr);
            }
        }
    }
}

TEST_F(GamePlayScene, elevenVehiclesDifferInSizeColourAndHandling) {
    vt::Object& root = at("/Vehicles");
    ASSERT_EQ(root.children().size(), 11u);
    auto& gp = controller();
    ASSERT_EQ(gp.RickShaws.size(), 11u);
    std::set<std::tuple<int, int, int>> sizes;
    std::set<std::string> colours;
    std::set<std::tuple<int, int, int>> handling;
    for (std::size_t i = 0; i < 11; ++i) {
        vt::Object& v = *root.children()[i];
        SCOPED_TRACE(v.name());
        EXPECT_EQ(gp.RickShaws[i].get(), &v);
        EXPECT_EQ(v.tag(), "Player");
        ASSERT_NE(v.getComponent<vt::Rigidbody>(), nullptr);
        auto* hull = v.getComponent<vt::BoxCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_FALSE(hull->isTrigger);
        auto* vc = v.getComponent<vt::VehicleController>();
        ASSERT_NE(vc, nullptr);
        for (const auto* w : {&vc->frontLeftWheel, &vc->frontRightWheel, &vc->rearLeftWheel, &vc->rearRightWheel}) {
            ASSERT_TRUE(*w);
            EXPECT_EQ((*w)->transform().parent(), &v);
        }
        ASSERT_TRUE(vc->engineSound);
        EXPECT_EQ(&vc->engineSound->object(), &v);
        // Nothing below the root may collide: triggers see the tagged root only.
        for (auto* c : allInTree<vt::Collider>(v)) EXPECT_EQ(&c->object(), &v);
        sizes.insert({int(hull->size.x * 10), int(hull->size.y * 10), int(hull->size.z * 10)});
        vt::Object* body = child(v, "Hull") ? child(v, "Hull") : child(v, "Cab");
        ASSERT_NE(body, nullptr);
        colours.insert(body->getComponent<vt::MeshRenderer>()->material.name);
        handling.insert({int(vc->maxSpeed), int(vc->engineTorque), int(vc->mass)});
    }
    EXPECT_EQ(sizes.size(), 11u);
    EXPECT_EQ(colours.size(), 11u);
    EXPECT_EQ(handling.size(), 11u);
}

TEST_F(GamePlayScene, theControllerReachesEveryPanelTextAndSky) {
    auto& gp = controller();
    for (const auto* o : {&gp.RCC_Canves, &gp.GameCompleteController, &gp.GameOverController, &gp.PausedController,
                          &gp.loading, &gp.RateUsDlg, &gp.smallBannerObject})
        EXPECT_TRUE(*o);
    EXPECT_TRUE(gp.GameSounds);
    for (const auto* t : {&gp.CompleteTimeText, &gp.CompleteLevelText, &gp.CompleteCoinText,
                          &gp.CompleteTotalCoinsText, &gp.FailedTimeText, &gp.FailedLevelText,
                          &gp.FailedTotalCoinsText, &gp.GamePlayTimeText, &gp.GamePlayCoinText, &gp.LifeText})
        EXPECT_TRUE(*t);
    for (const auto* panel : {&gp.GameCompleteController, &gp.GameOverController, &gp.PausedController,
                              &gp.RateUsDlg, &gp.loading})
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->path();
    auto& materials = world().service<vt::MaterialLibrary>();
    for (const auto* sky : {&gp.SkyBox1, &gp.SkyBox2, &gp.SkyBox3}) EXPECT_TRUE(materials.contains(sky->name));

    auto countdowns = world().findAll<game::CountDownTime>();
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0]->TGP.get(), &gp);
    ASSERT_NE(countdowns[0]->object().getComponent<vt::AudioSource>(), nullptr);
    EXPECT_FALSE(countdowns[0]->object().getComponent<vt::AudioSource>()->playOnAwake());
    EXPECT_TRUE(countdowns[0]->beepStart);
    EXPECT_TRUE(countdowns[0]->beepEnd);

    // The route's counter panel starts hidden and holds the one leg timer every checkpoint uses.
    auto timers = allInTree<game::Timer>(at("/Canvas"));
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_TRUE(timers[0]->HurryText);
    EXPECT_FALSE(timers[0]->HurryText->activeSelf());
    for (auto* cp : allInTree<game::CheckPointController>(at("/Levels"))) EXPECT_EQ(cp->ChTimer.get(), timers[0]);
}

TEST_F(GamePlayScene, everyPanelButtonIsBoundAndEachPanelHasItsReturnKey) {
    std::map<std::string, std::vector<const vt::Button*>> byMethod;
    const vt::Object& gpObject = at("/GamePlayController");
    for (auto* b : allInTree<vt::Button>(at("/Canvas")))
        for (const auto& binding : b->onClick)
            if (binding.target.get() == &gpObject) byMethod[binding.method].push_back(b);
    for (const char* m : {"PausedClick", "ResumedClick", "RestartClick", "NextClick", "HomeClick", "TiltControls",
                          "DPadControls", "SteerControls", "CameraSwitch", "Rate_Us", "Rate_No"})
        EXPECT_FALSE(byMethod[m].empty()) << m;
    ASSERT_EQ(byMethod["PausedClick"].size(), 1u);
    EXPECT_EQ(byMethod["PausedClick"][0]->shortcut, "Escape");

    auto& gp = controller();
    for (const auto* panel : {&gp.GameCompleteController, &gp.GameOverController, &gp.PausedController}) {
        int returns = 0;
        for (auto* b : allInTree<vt::Button>(**panel)) returns += b->shortcut == "Return";
        EXPECT_EQ(returns, 1) << (*panel)->path();
    }
    // Outside those panels nothing answers Return, and only the pause button answers Escape, so
    // one key press never reaches two buttons.
    int escapes = 0, strayReturns = 0;
    for (auto* b : allInTree<vt::Button>(at("/Canvas"))) {
        escapes += b->shortcut == "Escape";
        bool inPanel = false;
        for (const auto* panel : {&gp.GameCompleteController, &gp.GameOverController, &gp.PausedController})
            for (const vt::Object* o = &b->object(); o; o = o->parent()) inPanel = inPanel || o == panel->get();
        strayReturns += b->shortcut == "Return" && !inPanel;
    }
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(strayReturns, 0);
}

TEST_F(GamePlayScene, camerasLightAndSkyAreSetForDrivingAndTheMap) {
    vt::Object* rig = world().findWithTag("RCC_Camera");
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->getComponent<vt::VehicleCamera>(), nullptr);
    vt::Object* main = child(*rig, "RCCMainCamera");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->tag(), "MainCamera");
    ASSERT_NE(main->getComponent<vt::Camera>(), nullptr);
    EXPECT_FALSE(main->getComponent<vt::Camera>()->sees(vt::layers::MapMarker));

    int maps = 0;
    for (auto* cam : world().findAll<vt::Camera>()) {
        if (cam->cullingMask != vt::LayerMask::of({vt::layers::MapMarker})) continue;
        ++maps;
        EXPECT_LT(cam->viewport.w * cam->viewport.h, 0.15f);  // a corner, not the screen
        EXPECT_GT(cam->depth, main->getComponent<vt::Camera>()->depth);
    }
    EXPECT_EQ(maps, 1);

    vt::Object* controls = world().findWithTag("RCC_Canves");
    ASSERT_NE(controls, nullptr);
    auto* dc = controls->getComponent<vt::DrivingControls>();
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(dc->gasButton && dc->brakeButton && dc->leftButton && dc->rightButton && dc->nitroButton);
    EXPECT_TRUE(dc->nitroGauge && dc->steeringWheel);

    bool sun = false;
    for (auto* l : world().findAll<vt::Light>()) sun = sun || l->lightType == vt::LightType::Directional;
    EXPECT_TRUE(sun);
    auto settings = world().findAll<vt::SceneRenderSettings>();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_TRUE(settings[0]->fog);
    EXPECT_TRUE(world().service<vt::MaterialLibrary>().contains(settings[0]->sky.name));
}

TEST_F(GamePlayScene, theSoundObjectsAreThereAndTheMenuMusicIsNot) {
    EXPECT_EQ(world().findAll<game::SoundController>().size(), 1u);
    auto ambience = world().findAll<game::AudioHandler>();
    ASSERT_EQ(ambience.size(), 1u);
    EXPECT_EQ(ambience[0]->clips.size(), 3u);
    ASSERT_TRUE(ambience[0]->audiosource);
    EXPECT_TRUE(ambience[0]->audiosource->loop());
    EXPECT_TRUE(ambience[0]->audiosource->playOnAwake());
    auto happy = world().findAll<game::HappySoundScript>();
    ASSERT_EQ(happy.size(), 1u);
    EXPECT_FALSE(happy[0]->happyAudioClips.empty());
    EXPECT_EQ(world().findAll<game::BusSoundController>().size(), 1u);
    EXPECT_TRUE(world().findAll<game::MusicManager>().empty());
}

}  // namespace
}  // namespace content::test
