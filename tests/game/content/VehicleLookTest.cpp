// How the eleven vehicles read from the chase camera: dark glass and lamps at both ends, bumpers,
// wheels that show under the body from behind, brake lamps wired to the car, and the sizes a
// player tells them apart by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "GamePlaySceneFile.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/BrakeLights.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

using VehicleLook = GamePlaySceneFile;

struct Part {
    const vt::Object* object;
    std::string material;
    vt::Vec3 lo, hi;  // in the car's frame
};

std::vector<Part> partsOf(const vt::Object& car, const vt::Object& body) {
    std::vector<Part> out;
    for (auto* m : allInTree<vt::MeshRenderer>(body)) {
        const vt::Vec3 h = vt::meshHalfExtents(m->mesh);
        Part p{&m->object(), m->material.name, {1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
        for (int i = 0; i < 8; ++i) {
            const vt::Vec3 c = car.transform().inverseTransformPoint(
                m->transform().transformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
            p.lo = {std::min(p.lo.x, c.x), std::min(p.lo.y, c.y), std::min(p.lo.z, c.z)};
            p.hi = {std::max(p.hi.x, c.x), std::max(p.hi.y, c.y), std::max(p.hi.z, c.z)};
        }
        out.push_back(p);
    }
    return out;
}

const std::vector<Part> bodyOf(const vt::Object& v) {
    const vt::Object* body = child(v, "Body");
    return body ? partsOf(v, *body) : std::vector<Part>{};
}

TEST_F(VehicleLook, everyVehicleHasGlassLampsAndBumpersAtBothEnds) {
    for (vt::Object* v : at("/Vehicles").children()) {
        SCOPED_TRACE(v->name());
        const auto parts = bodyOf(*v);
        ASSERT_FALSE(parts.empty());
        struct Want {
            const char* material;
            bool front;  // at the front half (+z), else the back half
        };
        const Want wants[] = {{"DarkGlass", true}, {"DarkGlass", false}, {"Headlight", true},
                              {"Taillight", false}, {"Bumper", true}, {"Bumper", false}};
        // A cargo box or an open canopy has no glass at the back to show.
        const bool closedBack = std::none_of(parts.begin(), parts.end(), [](const Part& p) {
            return p.object->name() == "Cargo" || p.object->name() == "Canopy";
        });
        for (const Want& w : wants) {
            if (std::string(w.material) == "DarkGlass" && !w.front && !closedBack) continue;
            // Over the front seats of a car the glass is clear, so the steering wheel shows.
            const bool glass = std::string(w.material) == "DarkGlass" && w.front;
            const bool found = std::any_of(parts.begin(), parts.end(), [&](const Part& p) {
                const float z = (p.lo.z + p.hi.z) / 2;
                const bool material = p.material == w.material || (glass && p.material == "Glass");
                return material && (w.front ? z > 0 : z < 0);
            });
            EXPECT_TRUE(found) << w.material << (w.front ? " at the front" : " at the back");
        }
    }
}

TEST_F(VehicleLook, theRearWheelsShowUnderTheBodyFromBehind) {
    for (vt::Object* v : at("/Vehicles").children()) {
        SCOPED_TRACE(v->name());
        auto* vc = v->getComponent<vt::VehicleController>();
        ASSERT_TRUE(vc);
        const auto parts = bodyOf(*v);
        for (const vt::Object* wheel : {vc->rearLeftWheel.get(), vc->rearRightWheel.get()}) {
            ASSERT_TRUE(wheel);
            const vt::Vec3 c = v->transform().inverseTransformPoint(wheel->transform().position());
            // Just under the hub, where a body hung low over the wheels hides them from a camera
            // straight behind.
            const vt::Vec3 spot{c.x, c.y * 0.9f, c.z};
            for (const Part& p : parts) {
                const bool behind = p.lo.z < spot.z;
                const bool covers = spot.x > p.lo.x && spot.x < p.hi.x && spot.y > p.lo.y && spot.y < p.hi.y;
                EXPECT_FALSE(behind && covers) << wheel->name() << " hidden by " << p.object->name();
            }
        }
    }
}

// Whether the segment from a to b passes through the box (slabs, in the car's frame).
bool crosses(vt::Vec3 a, vt::Vec3 b, const Part& p) {
    float t0 = 0, t1 = 1;
    const float from[] = {a.x, a.y, a.z}, to[] = {b.x, b.y, b.z};
    const float lo[] = {p.lo.x, p.lo.y, p.lo.z}, hi[] = {p.hi.x, p.hi.y, p.hi.z};
    for (int k = 0; k < 3; ++k) {
        const float d = to[k] - from[k];
        if (std::abs(d) < 1e-6f) {
            if (from[k] < lo[k] || from[k] > hi[k]) return false;
            continue;
        }
        float u = (lo[k] - from[k]) / d, v = (hi[k] - from[k]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

bool within(const vt::Object* o, const vt::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Every body a vehicle can wear (level 9 changes it twice) shows its steering wheel through
// glass from the driver's side and, but for the rickshaw's handlebar behind its little screen,
// from straight ahead: no solid part stands between the wheel and someone looking in.
TEST_F(VehicleLook, theSteeringWheelOfEveryBodyShowsFromTheFrontAndTheDriversSide) {
    const auto& library = world().service<vt::MaterialLibrary>();
    for (vt::Object* v : at("/Vehicles").children()) {
        for (const char* bodyName : {"Body", "ModelCar_1", "ModelCar_2"}) {
            SCOPED_TRACE(v->name() + "/" + bodyName);
            const vt::Object* body = child(*v, bodyName);
            ASSERT_TRUE(body);
            const vt::Object* wheel = child(*body, "SteerWheel");
            ASSERT_TRUE(wheel);
            const vt::Vec3 c = v->transform().inverseTransformPoint(wheel->transform().position());
            const bool handlebar = wheel->children().empty();
            std::vector<std::pair<const char*, vt::Vec3>> views = {{"the driver's side", {c.x - 6, c.y + 0.5f, c.z}}};
            if (!handlebar) views.push_back({"the front", {c.x, c.y + 1.0f, c.z + 8}});
            for (const auto& [from, eye] : views)
                for (const Part& p : partsOf(*v, *body)) {
                    if (within(p.object, wheel) || library.get(p.material).transparent) continue;
                    EXPECT_FALSE(crosses(c, eye, p)) << "from " << from << " " << p.object->name() << " hides it";
                }
        }
    }
}

TEST_F(VehicleLook, brakeLampsAreWiredToTheirOwnCarAndWaitUnlit) {
    for (vt::Object* v : at("/Vehicles").children()) {
        SCOPED_TRACE(v->name());
        auto* lamps = v->getComponent<vt::BrakeLights>();
        ASSERT_TRUE(lamps);
        EXPECT_EQ(lamps->vehicle.get(), v->getComponent<vt::VehicleController>());
        ASSERT_TRUE(lamps->lights);
        EXPECT_FALSE(lamps->lights->activeSelf());
        // Inside the starting body, so a body change takes its lamps with it.
        EXPECT_EQ(lamps->lights->parent(), child(*v, "Body"));
        const auto lit = partsOf(*v, *lamps->lights);
        ASSERT_FALSE(lit.empty());
        for (const Part& p : lit) EXPECT_LT(p.hi.z, 0.0f) << p.object->name() << " not at the back";
    }
}

TEST_F(VehicleLook, theBusAndTruckAreLongAndTallAndTheRickshawIsTheSmallest) {
    struct Size {
        float length, height, width;
    };
    auto size = [&](int i) {
        const auto parts = bodyOf(at("/Vehicles/Vehicle" + std::to_string(i)));
        Size s{0, 0, 0};
        for (const Part& p : parts) {
            s.length = std::max(s.length, p.hi.z - p.lo.z);
            s.height = std::max(s.height, p.hi.y);
            s.width = std::max(s.width, p.hi.x - p.lo.x);
        }
        return s;
    };
    const Size hatch = size(0), bus = size(7), truck = size(8), rickshaw = size(9);
    for (const Size& big : {bus, truck}) {
        EXPECT_GT(big.length, hatch.length * 1.6f);
        EXPECT_GT(big.height, hatch.height * 1.6f);
    }
    for (int i = 0; i < 11; ++i) {
        if (i == 9) continue;
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        const Size s = size(i);
        EXPECT_LT(rickshaw.length, s.length);
        EXPECT_LT(rickshaw.width, s.width);
    }
}

}  // namespace
}  // namespace content::test
