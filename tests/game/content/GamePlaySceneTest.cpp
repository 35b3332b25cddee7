// What the gameplay scene holds: levels, vehicles, the controller and its panels, cameras, sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "GamePlaySceneFile.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/Timer.hpp"
#include "game/play/CountDownTime.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/services/SoundController.hpp"
#include "game/sound/AudioHandler.hpp"
#include "game/sound/BusSoundController.hpp"
#include "game/sound/HappySoundScript.hpp"
#include "game/sound/MusicManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneRenderSettings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/DrivingControls.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

// Checks that the gameplay scene's object tree, the controller's handles and the authored values
// agree with one another. The tests search the whole world or a subtree such as /Canvas for
// components and compare what they find with the lists the controller holds, so a reordered,
// missing or doubled object shows up as a mismatch. No frame is stepped, and all tests read the
// same loaded scene. Two of them go beyond wiring: one samples the roads to compare the levels'
// streets, the other counts named props to match a level's look to its ambience clip.
TEST_F(GamePlaySceneFile, twentyLevelsUnderOneRootEachWithItsStartPointAndTimeLimit) {
    vt::Object& levels = at("/Levels");
    ASSERT_EQ(levels.children().size(), 20u);
    auto& gp = controller();
    ASSERT_EQ(gp.TLevels.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = *levels.children()[std::size_t(i)];
        EXPECT_EQ(lv.name(), "Level" + std::to_string(i));
        // A level's number serves as its position both among the children of /Levels and in
        // TLevels, so the name, the child order and the list order must all give the same i.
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

// Only the level played survives the scene's start, so all of them are built round the origin;
// a level laid on another's street plays as that level with new props.
TEST_F(GamePlaySceneFile, noLevelsRoadsRunMostlyOverAnotherLevels) {
    constexpr float kCell = 6.0f;  // metres: points this close count as the same street
    // floor keeps the cells equally wide on both sides of zero: -1 falls in cell -1 and 1 in cell
    // 0, where a plain cast would put both in cell 0.
    auto cell = [&](float v) { return int(std::floor(v / kCell)); };
    // For each level, along keeps every sample point and cells the grid squares those points fall
    // in. Both grow together in the child order of /Levels, so index a means the same level in
    // each.
    std::vector<std::vector<vt::Vec3>> along;
    std::vector<std::set<std::pair<int, int>>> cells;
    for (vt::Object* lv : at("/Levels").children()) {
        along.emplace_back();
        cells.emplace_back();
        vt::Object* roads = child(*lv, "Roads");
        ASSERT_NE(roads, nullptr) << lv->name();
        for (vt::Object* r : roads->children()) {
            if (!r->getComponent<vt::BoxCollider>()) continue;
            // The scale along z is taken as the road's length, in line with onRoad, where a road
            // reaches 0.5 either side of its centre in local units.
            const float length = r->transform().lossyScale().z;
            // Roughly one sample for every 5 m, and at least one for a short box. A road of 23 m
            // gives int(4.6) = 4 samples, 5.75 m apart.
            const int n = std::max(1, int(length / 5.0f));
            for (int k = 0; k < n; ++k) {
                // Each sample is the middle of one of n equal slices, measured from the centre of
                // the box. For 20 m and n = 4 the offsets are -7.5, -2.5, 2.5 and 7.5 m.
                const vt::Vec3 p =
                    r->transform().position() + r->transform().forward() * (length * ((float(k) + 0.5f) / float(n) - 0.5f));
                along.back().push_back(p);
                cells.back().insert({cell(p.x), cell(p.z)});
            }
        }
    }
    ASSERT_EQ(along.size(), 20u);
    for (std::size_t a = 0; a < along.size(); ++a) {
        ASSERT_FALSE(along[a].empty());
        // Each pair is tried both ways round, because the overlap is measured against level a's
        // own points. A short level lying wholly on a long one's street fails as a, though as b it
        // may cover little of the long one.
        for (std::size_t b = 0; b < along.size(); ++b) {
            if (a == b) continue;
            std::size_t shared = 0;
            for (const vt::Vec3& p : along[a]) {
                // Searches the 3 by 3 block of cells round p, since two close points can lie on
                // either side of a cell border. A hit means that level b has a point less than 12
                // m away along both x and z.
                bool near = false;
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    for (int dz = -1; dz <= 1 && !near; ++dz) near = cells[b].count({cell(p.x) + dx, cell(p.z) + dz}) != 0;
                shared += near;
            }
            // Doubling the count avoids the rounding of an integer half. Of 41 points, 20 may be
            // shared, as 40 < 41, but 21 may not, as 42 is over.
            EXPECT_LT(shared * 2, along[a].size())
                << "Level" << a << " runs " << shared << " of " << along[a].size() << " road points over Level" << b;
        }
    }
}

TEST_F(GamePlaySceneFile, elevenVehiclesDifferInSizeColourAndHandling) {
    vt::Object& root = at("/Vehicles");
    ASSERT_EQ(root.children().size(), 11u);
    auto& gp = controller();
    ASSERT_EQ(gp.RickShaws.size(), 11u);
    // Each set gets one key per vehicle and drops duplicates, so 11 entries at the end prove that
    // no two vehicles share a key.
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
        for (const auto* w :
             {&vc->frontLeftWheel, &vc->frontRightWheel, &vc->rearLeftWheel, &vc->rearRightWheel}) {
            ASSERT_TRUE(*w);
            EXPECT_EQ((*w)->transform().parent(), &v);
        }
        ASSERT_TRUE(vc->engineSound);
        EXPECT_EQ(&vc->engineSound->object(), &v);
        // Nothing below the root may collide: triggers see the tagged root only.
        for (auto* c : allInTree<vt::Collider>(v)) EXPECT_EQ(&c->object(), &v);
        // Sizes are cut to whole tenths before they are compared, so a tiny difference may not
        // count: widths of 1.84 and 1.87 both become 18.
        sizes.insert({int(hull->size.x * 10), int(hull->size.y * 10), int(hull->size.z * 10)});
        // The starting body, the one a level that changes bodies swaps out.
        vt::Object* start = child(v, "Body");
        ASSERT_NE(start, nullptr);
        vt::Object* body = child(*start, "Hull") ? child(*start, "Hull") : child(*start, "Cab");
        ASSERT_NE(body, nullptr);
        // The key is the name of the material on the part called Hull, or on Cab where there is no
        // Hull. Two materials of different names count as two colours whatever their values.
        colours.insert(body->getComponent<vt::MeshRenderer>()->material.name);
        // One differing number makes the tuple distinct, so two vehicles may share a top speed if
        // torque or mass sets them apart. Fractions are cut off first, so the difference has to
        // reach the whole number.
        handling.insert({int(vc->maxSpeed), int(vc->engineTorque), int(vc->mass)});
    }
    EXPECT_EQ(sizes.size(), 11u);
    EXPECT_EQ(colours.size(), 11u);
    EXPECT_EQ(handling.size(), 11u);
}

TEST_F(GamePlaySceneFile, theControllerReachesEveryPanelTextAndSky) {
    auto& gp = controller();
    for (const auto* o : {&gp.RCC_Canves, &gp.GameCompleteController, &gp.GameOverController,
                          &gp.PausedController, &gp.loading, &gp.RateUsDlg, &gp.smallBannerObject})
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
    for (const auto* sky : {&gp.SkyBox1, &gp.SkyBox2, &gp.SkyBox3})
        EXPECT_TRUE(materials.contains(sky->name));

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
    for (auto* cp : allInTree<game::CheckPointController>(at("/Levels")))
        EXPECT_EQ(cp->ChTimer.get(), timers[0]);
}

TEST_F(GamePlaySceneFile, everyPanelButtonIsBoundAndEachPanelHasItsReturnKey) {
    // Groups the canvas buttons by the controller method they call. Bindings to other targets are
    // passed over, and a button bound to two of the controller's methods is listed under both.
    std::map<std::string, std::vector<const vt::Button*>> byMethod;
    const vt::Object& gpObject = at("/GamePlayController");
    for (auto* b : allInTree<vt::Button>(at("/Canvas")))
        for (const auto& binding : b->onClick)
            if (binding.target.get() == &gpObject) byMethod[binding.method].push_back(b);
    // Looking up a method that no button calls creates an empty list in the map, so a missing
    // binding shows as a failure with its name.
    for (const char* m :
         {"PausedClick", "ResumedClick", "RestartClick", "NextClick", "HomeClick", "TiltControls",
          "DPadControls", "SteerControls", "CameraSwitch", "Rate_Us", "Rate_No"})
        EXPECT_FALSE(byMethod[m].empty()) << m;
    ASSERT_EQ(byMethod["PausedClick"].size(), 1u);
    EXPECT_EQ(byMethod["PausedClick"][0]->shortcut, "Escape");

    auto& gp = controller();
    for (const auto* panel : {&gp.GameCompleteController, &gp.GameOverController, &gp.PausedController}) {
        int returns = 0;
        // The comparison adds 1 for a match and 0 otherwise. Exactly one match is needed: with
        // none the panel has no Return key, and with two the same key would belong to both
        // buttons.
        for (auto* b : allInTree<vt::Button>(**panel)) returns += b->shortcut == "Return";
        EXPECT_EQ(returns, 1) << (*panel)->path();
    }
    // The rate dialog opens over the completion panel: as a dialog it answers Return (yes) and
    // Escape (no) alone while open.
    ASSERT_TRUE(gp.RateUsDlg);
    EXPECT_NE(gp.RateUsDlg->getComponent<vt::Modal>(), nullptr);
    // Climbs from the button through its parents until it meets root or runs out of parents, so a
    // button counts as inside at any depth, and also when it sits on root itself.
    const auto within = [](const vt::Button& b, const vt::Object& root) {
        for (const vt::Object* o = &b.object(); o; o = o->parent())
            if (o == &root) return true;
        return false;
    };
    ASSERT_EQ(byMethod["Rate_Us"].size(), 1u);
    ASSERT_EQ(byMethod["Rate_No"].size(), 1u);
    EXPECT_EQ(byMethod["Rate_Us"][0]->shortcut, "Return");
    EXPECT_EQ(byMethod["Rate_No"][0]->shortcut, "Escape");
    // Outside those panels and the dialog nothing answers Return, and only the pause button
    // answers Escape, so one key press never reaches two buttons.
    int escapes = 0, strayReturns = 0;
    for (auto* b : allInTree<vt::Button>(at("/Canvas"))) {
        // The dialog has its own Return and Escape, checked above; counted here, they would raise
        // both totals.
        if (within(*b, *gp.RateUsDlg)) continue;
        escapes += b->shortcut == "Escape";
        bool inPanel = false;
        for (const auto* panel : {&gp.GameCompleteController, &gp.GameOverController, &gp.PausedController})
            inPanel = inPanel || within(*b, **panel);
        strayReturns += b->shortcut == "Return" && !inPanel;
    }
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(strayReturns, 0);
}

TEST_F(GamePlaySceneFile, camerasLightAndSkyAreSetForDrivingAndTheMap) {
    vt::Object* rig = world().findWithTag("RCC_Camera");
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->getComponent<vt::VehicleCamera>(), nullptr);
    vt::Object* main = child(*rig, "RCCMainCamera");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->tag(), "MainCamera");
    ASSERT_NE(main->getComponent<vt::Camera>(), nullptr);
    // Map markers have a layer to themselves: the driving camera must leave it out, while the map
    // camera below shows nothing else.
    EXPECT_FALSE(main->getComponent<vt::Camera>()->sees(vt::layers::MapMarker));

    int maps = 0;
    for (auto* cam : world().findAll<vt::Camera>()) {
        // The map camera is recognised by its mask, not by a name or tag. The mask must be the
        // marker layer alone, so a camera that sees the markers and anything else does not count.
        if (cam->cullingMask != vt::LayerMask::of({vt::layers::MapMarker})) continue;
        ++maps;
        // Width times height gives the share of the screen covered: 0.3 by 0.3 is 0.09 and passes,
        // 0.4 by 0.4 is 0.16 and fails.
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

TEST_F(GamePlaySceneFile, theSoundObjectsAreThereAndTheMenuMusicIsNot) {
    // These searches cover the whole world, so a second copy of a sound object fails just as a
    // missing one does.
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

enum class Ambience { Outskirts, Town, Country };

// The objects under `root` whose names start with one of `prefixes`.
int countNamed(const vt::Object& root, std::initializer_list<std::string_view> prefixes) {
    // Counts at every depth below root but not root itself. Children of a match are still
    // searched, so a House with a Tower inside it adds 2.
    int n = 0;
    for (const vt::Object* c : root.children()) {
        // With a start of 0, rfind can match only at the beginning of the name: House3 counts,
        // OldHouse does not. A name that fits two prefixes would add 2, so the prefixes passed in
        // must not overlap.
        for (std::string_view p : prefixes) n += c->name().rfind(p, 0) == 0;
        n += countNamed(*c, prefixes);
    }
    return n;
}

// The level groups of the ambience are fixed by index; each level's look is chosen to suit the
// clip its group plays: buildings for the town, trees for the country.
TEST_F(GamePlaySceneFile, eachLevelsAmbienceSuitsItsLook) {
    using enum Ambience;
    // The position is the level number: 1, 3, 5 and 8 are Town, 6, 7, 9 and 10 are Country, and
    // the rest are Outskirts. A change to clipIndexForLevel has to be matched here.
    const Ambience kinds[20] = {Outskirts, Town,      Outskirts, Town,      Outskirts, Town,      Country,
                                Country,   Town,      Country,   Country,   Outskirts, Outskirts, Outskirts,
                                Outskirts, Outskirts, Outskirts, Outskirts, Outskirts, Outskirts};
    const std::map<Ambience, std::string> clips = {
        {Outskirts, "ambience_outskirts"}, {Town, "ambience_city"}, {Country, "ambience_birds"}};
    auto handlers = world().findAll<game::AudioHandler>();
    ASSERT_EQ(handlers.size(), 1u);
    const game::AudioHandler& handler = *handlers[0];
    ASSERT_TRUE(handler.audiosource);
    vt::Object& levels = at("/Levels");
    ASSERT_EQ(levels.children().size(), 20u);
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int index = game::AudioHandler::clipIndexForLevel(level);
        ASSERT_LT(index, int(handler.clips.size()));
        // A negative index stands for no entry in the list, and the clip already on the audio
        // source is used. Any other index picks from clips, which is why it is first checked
        // against the size.
        const vt::AudioClip& clip = index < 0 ? handler.audiosource->clip() : handler.clips[std::size_t(index)];
        const Ambience kind = kinds[level];
        EXPECT_EQ(clip.name(), clips.at(kind));
        const vt::Object& lv = *levels.children()[std::size_t(level)];
        const int buildings = countNamed(lv, {"House", "Tower"});
        const int trees = countNamed(lv, {"Tree", "Pine"});
        // Outskirts levels have only their clip checked. A Town needs at least 10 buildings and
        // fewer trees than buildings: 12 buildings with 11 trees pass, 12 with 12 fail. Country
        // turns the same rule round.
        if (kind == Town) {
            EXPECT_GE(buildings, 10);
            EXPECT_LT(trees, buildings);
        } else if (kind == Country) {
            EXPECT_GE(trees, 10);
            EXPECT_LT(buildings, trees);
        }
    }
}

}  // namespace
}  // namespace content::test
