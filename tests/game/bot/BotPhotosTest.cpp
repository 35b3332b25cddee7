// The driving bot on a photo chain: it takes the photo points in the chain's order, drives on for
// the next one through each point's slow motion, and stops once the last photo is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BotStep.hpp"
#include "game/Game.hpp"
#include "game/missions/PhotoController.hpp"
#include "game/missions/PhotosHander.hpp"
#include "game/missions/photoCameraHandle.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {


// Takes the place of the gameplay controller at the end of the chain. It counts calls instead of
// setting a flag, so a finish sent twice in one frame would show up as 2.
class PhotoFinishProbe : public vt::Behaviour {
    VT_TYPE(PhotoFinishProbe)
public:
    int completions = 0;
    void JeepGameCompleted() { ++completions; }
};
void PhotoFinishProbe::declare(vt::TypeDecl<PhotoFinishProbe>& d) { VT_METHOD(d, JeepGameCompleted); }
VT_DEFINE_TYPE(PhotoFinishProbe)

struct PhotoTrack {
    // Members are built in the order they are declared: the world must come before the objects
    // made in it, and each object before the reference to its component.
    vt::World world;
    vt::Object& gameplay = world.createObject("GamePlayController");
    PhotoFinishProbe& probe = gameplay.addComponent<PhotoFinishProbe>();
    vt::Object& mainCamera = world.createObject("MainCamera");
    vt::Object& chainObject = world.createObject("Photos");
    game::PhotosHander& chain = chainObject.addComponent<game::PhotosHander>();
    vt::Object* car = nullptr;
    std::vector<vt::Object*> points;

    // Photo points at `at`, visited in that order.
    explicit PhotoTrack(const std::vector<vt::Vec3>& at) {
        world.service<vt::Input>();
        world.createObject("Ground").addComponent<vt::PlaneCollider>();
        car = &world.createObject("Car");
        car->setTag("Player");
        car->transform().setPosition({0, 0.6f, 0});
        auto& box = car->addComponent<vt::BoxCollider>();
        box.size = {1.8f, 0.6f, 4.2f};
        // With a height of 0.6 the box spans 0.2 to 0.8 above the car's origin, which leaves
        // clearance below it for the car to ride above the ground.
        box.center = {0, 0.5f, 0};
        car->addComponent<vt::Rigidbody>().mass = 1200;
        car->addComponent<vt::VehicleController>();
        for (std::size_t i = 0; i < at.size(); ++i) {
            vt::Object& p = world.createObject("Photo" + std::to_string(i), &chainObject);
            // The trigger is 4 high and centred on its object, so raising the point by 2 makes it
            // reach from the ground up to 4.
            p.transform().setPosition(at[i] + vt::Vec3(0, 2, 0));
            auto& trigger = p.addComponent<vt::BoxCollider>();
            trigger.size = {12, 4, 4};
            trigger.setTrigger(true);
            // Made as the first child of the point, because the wiring below finds the camera with
            // child(0).
            vt::Object& cam = world.createObject("PhotoCamera", &p);
            cam.addComponent<game::photoCameraHandle>();
            cam.setActive(false);
            points.push_back(&p);
            chain.Photos.push_back(&p);
        }
        // A second pass, since each controller points at the next photo object and all of them
        // must exist by then. With three points, 0 leads to 1, 1 to 2, and 2 has no next and is
        // final.
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& c = points[i]->addComponent<game::PhotoController>();
            c.camera = points[i]->transform().child(0);
            c.PCH = c.camera->getComponent<game::photoCameraHandle>();
            c.MainCamera = &mainCamera;
            c.NextPhoto = i + 1 < points.size() ? points[i + 1] : nullptr;
            c.isFinal = i + 1 == points.size();
            c.PH = &chain;
            c.gameplay = &gameplay;
            const vt::Vec3 from = i == 0 ? vt::Vec3{} : at[i - 1];
            const vt::Vec3 d = at[i] - from;
            // Turns the 12 m side of the trigger across the way in. From {0, 0, 140} to {50, 0,
            // 60} the difference is (50, 0, -80), which gives a yaw of about 148 degrees; straight
            // along +z gives 0.
            points[i]->transform().setRotation(vt::Quat::euler(0, std::atan2(d.x, d.z) * vt::kRad2Deg, 0));
        }
    }
    bool taken(std::size_t i) const {
        const vt::Object* p = points[i];
        return !p || p->isDestroying() || p->getComponent<game::PhotoController>()->taken();
    }
};

TEST(BotPhotos, takesThePhotosInChainOrderNotTheNearestFirst) {
    // The second point lies nearer the start than the first; it is not live until the first is taken.
    PhotoTrack t({{0, 0, 140}, {50, 0, 60}, {110, 0, 140}});
    // Handles rather than the raw pointers, because a handle tests false once its object is
    // destroyed, and the loop below counts such a point as taken.
    vt::Handle<vt::Object> points[] = {t.points[0], t.points[1], t.points[2]};
    game::Bot bot(t.world);
    std::vector<int> order;
    int slowFrames = 0, slowForThePointJustTaken = 0;
    while (t.probe.completions == 0 && t.world.time().time < 90) {
        bot.beforeFrame();
        if (t.world.time().timeScale < 1.0f) {
            ++slowFrames;
            // Through the slow motion it drives on for the next point, not back into this one.
            const int last = order.empty() ? -1 : order.back();
            // Compared only while the point still exists; a destroyed one cannot be the target.
            if (last >= 0 && points[last] && bot.target() == points[last].get()) ++slowForThePointJustTaken;
        }
        t.world.step(kFrame);
        for (int i = 0; i < 3; ++i) {
            // Read after the step, and each index is added once. Two points first seen as taken in
            // the same frame would be listed by index.
            const bool taken = !points[i] || points[i]->getComponent<game::PhotoController>()->taken();
            if (taken && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
        }
    }
    EXPECT_EQ(t.probe.completions, 1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t.chain.currentTargetCount, 3);
    // Without any slow frames the zero expected below would prove nothing.
    EXPECT_GT(slowFrames, 0);
    EXPECT_EQ(slowForThePointJustTaken, 0);
}

TEST(BotPhotos, drivesForNothingOnceTheLastPhotoIsTaken) {
    PhotoTrack t({{0, 0, 90}});
    game::Bot bot(t.world);
    while (t.probe.completions == 0 && t.world.time().time < 60) {
        bot.beforeFrame();
        t.world.step(kFrame);
    }
    // Stops here if the time ran out, since the frames below only mean something after the finish.
    ASSERT_EQ(t.probe.completions, 1);
    // A further 60 frames, with the target read only at the end, so the test does not depend on
    // what the bot aims at in the very frame of the finish.
    for (int i = 0; i < 60; ++i) {
        bot.beforeFrame();
        t.world.step(kFrame);
    }
    EXPECT_EQ(bot.target(), nullptr);
}

}  // namespace
