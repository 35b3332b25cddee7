// The world holds together: every fixed object stands on the ground or on something that does
// (or is declared airborne with the "Airborne" tag), the corner map's own ground fills its view
// wherever the car can go, and nothing solid stands between a finish camera and the arriving car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GamePlaySceneFile.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Box3 {
    vt::Vec3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    void add(vt::Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

Box3 worldBox(const vt::MeshRenderer& r) {
    const vt::Vec3 h = vt::meshHalfExtents(r.mesh);
    Box3 b;
    for (int i = 0; i < 8; ++i)
        b.add(r.object().transform().transformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    return b;
}

bool declaredAirborne(const vt::Object& o) {
    for (const vt::Object* p = &o; p; p = p->parent())
        if (p->tag() == "Airborne") return true;
    return false;
}

bool hasBody(const vt::Object& o) {
    for (const vt::Object* p = &o; p; p = p->parent())
        if (p->getComponent<vt::Rigidbody>()) return true;
    return false;
}

struct Piece {
    const vt::MeshRenderer* renderer;
    Box3 box;
};

// The level's drawn, fixed pieces: what the map draws and what physics moves are left out.
std::vector<Piece> fixedPieces(const vt::Object& level) {
    std::vector<Piece> out;
    for (const vt::MeshRenderer* r : allInTree<vt::MeshRenderer>(level)) {
        const vt::Object& o = r->object();
        if (o.layer() == vt::layers::MapMarker || o.name() == "Ground" || hasBody(o)) continue;
        out.push_back({r, worldBox(*r)});
    }
    return out;
}

std::string path(const vt::Object& o) {
    std::string s = o.name();
    for (const vt::Object* p = o.parent(); p && p->name().rfind("Level", 0) != 0; p = p->parent())
        s = p->name() + "/" + s;
    return s;
}

using WorldTogether = GamePlaySceneFile;

TEST_F(WorldTogether, everyFixedObjectRestsOnTheGroundOrOnWhatDoesUnlessDeclaredAirborne) {
    constexpr float kTouch = 0.15f;  // metres of gap still counted as resting
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        vt::Object& level = at("/Levels/Level" + std::to_string(i));
        const float groundY = child(level, "Ground")->transform().position().y;
        const std::vector<Piece> pieces = fixedPieces(level);
        ASSERT_FALSE(pieces.empty());
        // Supported from the ground up: a piece rests on the ground, or stands on, hangs from or
        // is built into a supported piece (their boxes touch).
        std::vector<char> held(pieces.size(), 0);
        for (std::size_t a = 0; a < pieces.size(); ++a) {
            const Piece& p = pieces[a];
            bool onGround = p.box.lo.y <= groundY + kTouch;
            // A ball or an egg on its lowest point stands on nothing that shows: from afar it
            // floats. Round pieces stand on the ground sunk to near their widest.
            if (p.renderer->mesh == vt::MeshKind::Sphere || p.renderer->mesh == vt::MeshKind::Capsule) {
                const float centre = (p.box.lo.y + p.box.hi.y) / 2, half = (p.box.hi.y - p.box.lo.y) / 2;
                onGround = onGround && centre - groundY <= 0.5f * half;
            }
            held[a] = onGround || declaredAirborne(p.renderer->object());
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t a = 0; a < pieces.size(); ++a) {
                if (held[a]) continue;
                const Box3& p = pieces[a].box;
                for (std::size_t b = 0; b < pieces.size() && !held[a]; ++b) {
                    if (!held[b]) continue;
                    const Box3& q = pieces[b].box;
                    held[a] = p.lo.x <= q.hi.x + kTouch && q.lo.x <= p.hi.x + kTouch && p.lo.y <= q.hi.y + kTouch &&
                              q.lo.y <= p.hi.y + kTouch && p.lo.z <= q.hi.z + kTouch && q.lo.z <= p.hi.z + kTouch;
                }
                grew = grew || held[a];
            }
        }
        for (std::size_t a = 0; a < pieces.size(); ++a)
            EXPECT_TRUE(held[a]) << path(pieces[a].renderer->object()) << " floats: its foot is at "
                                 << pieces[a].box.lo.y << " m";
    }
}

// Where the car can be: inside the boundary walls (taken whole, to be safe), at the heights of
// the level's roads.
Box3 reach(const vt::Object& level) {
    Box3 b;
    for (const vt::Object* w : child(level, "Boundary")->children()) {
        const vt::Vec3 c = w->transform().position(), s = w->transform().lossyScale();
        b.add({c.x - s.x / 2, 0, c.z - s.z / 2});
        b.add({c.x + s.x / 2, 0, c.z + s.z / 2});
    }
    for (const vt::Object* r : child(level, "Roads")->children())
        if (r->getComponent<vt::BoxCollider>()) b.add({b.lo.x, r->transform().position().y, b.lo.z});
    return b;
}

TEST_F(WorldTogether, theCornerMapSeesItsGroundEverywhereTheCarCanGo) {
    const vt::Camera& map = *at("/MapCamera").getComponent<vt::Camera>();
    // From a square phone to a wide desktop window, the map's corner is this much wider than tall.
    float widest = 0;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}})
        widest = std::max(widest, map.aspect(w, h));
    const float halfZ = map.orthographicSize, halfX = halfZ * widest;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        vt::Object& level = at("/Levels/Level" + std::to_string(i));
        const Box3 car = reach(level);
        ASSERT_TRUE(child(level, "MapGround"));
        // The level's own map ground and the re-skins' grounds that may stand in for it.
        int grounds = 0;
        for (const vt::MeshRenderer* r : allInTree<vt::MeshRenderer>(level)) {
            if (r->object().layer() != vt::layers::MapMarker || r->mesh != vt::MeshKind::Plane) continue;
            SCOPED_TRACE(r->object().name());
            ++grounds;
            const Box3 g = worldBox(*r);
            EXPECT_LE(g.lo.x, car.lo.x - halfX);
            EXPECT_GE(g.hi.x, car.hi.x + halfX);
            EXPECT_LE(g.lo.z, car.lo.z - halfZ);
            EXPECT_GE(g.hi.z, car.hi.z + halfZ);
            // The camera rides 55 m over the car, which keeps to the road's height band.
            const float above = map.transform().localPosition().y;
            EXPECT_LT(car.hi.y + above - map.farClip, g.lo.y) << "below the map camera's reach";
            EXPECT_GT(car.lo.y + above - map.nearClip, g.hi.y);
        }
        EXPECT_GE(grounds, 1);
    }
}

// Does the segment a-b pass through the renderer's box (its mesh's extents, in its own frame)?
bool crosses(const vt::MeshRenderer& r, vt::Vec3 a, vt::Vec3 b) {
    const vt::Vec3 h = vt::meshHalfExtents(r.mesh);
    const vt::Vec3 p = r.object().transform().inverseTransformPoint(a);
    const vt::Vec3 q = r.object().transform().inverseTransformPoint(b);
    float t0 = 0, t1 = 1;
    const float ps[3] = {p.x, p.y, p.z}, qs[3] = {q.x, q.y, q.z}, hs[3] = {h.x, h.y, h.z};
    for (int k = 0; k < 3; ++k) {
        const float d = qs[k] - ps[k];
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(ps[k]) > hs[k]) return false;
            continue;
        }
        float u = (-hs[k] - ps[k]) / d, v = (hs[k] - ps[k]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u), t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

TEST_F(WorldTogether, noSolidObjectStandsBetweenAFinishCameraAndTheArrivingCar) {
    int cameras = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("Level" + std::to_string(i));
        vt::Object& level = at("/Levels/Level" + std::to_string(i));
        std::vector<const vt::MeshRenderer*> solids;
        for (const vt::MeshRenderer* r : allInTree<vt::MeshRenderer>(level)) {
            const vt::Object& o = r->object();
            if (o.layer() == vt::layers::MapMarker || o.name() == "Ground" || r->drawMaterial().transparent) continue;
            solids.push_back(r);
        }
        for (vt::Camera* c : allInTree<vt::Camera>(level)) {
            if (c->object().name() != "FinishCamera") continue;
            ++cameras;
            vt::Object& rig = *c->object().parent();
            const vt::Object& line = *rig.parent();
            const vt::Vec3 local = c->object().transform().localPosition();
            // The rig turns about the line for as long as the end shows: every heading counts.
            // The car runs on a little past the line; its body is about a metre up.
            for (int deg = 0; deg < 360; deg += 10) {
                const float a = float(deg) * 3.14159265f / 180;
                const vt::Vec3 l{local.x * std::cos(a) + local.z * std::sin(a), local.y,
                                 -local.x * std::sin(a) + local.z * std::cos(a)};
                const vt::Vec3 eye = line.transform().transformPoint(l);
                for (float past : {0.0f, 6.0f}) {
                    const vt::Vec3 car = line.transform().transformPoint({0, 1, past});
                    for (const vt::MeshRenderer* s : solids)
                        EXPECT_FALSE(crosses(*s, eye, car))
                            << path(s->object()) << " hides the car from " << path(c->object()) << " turned "
                            << deg << " degrees, " << past << " m past the line";
                }
            }
        }
    }
    EXPECT_GT(cameras, 0);
}

}  // namespace
}  // namespace content::test
