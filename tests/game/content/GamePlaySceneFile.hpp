#pragma once
// The gameplay scene as loaded from its file, before the controller trims it, shared by the
// tests of one suite.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ContentSupport.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace content::test {

inline constexpr int kWholeLevels[] = {0, 1, 2, 4, 13, 14};

class GamePlaySceneFile : public ::testing::Test {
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
inline bool onRoad(const vt::Object& roads, vt::Vec3 p) {
    for (vt::Object* r : roads.children()) {
        if (!r->getComponent<vt::BoxCollider>()) continue;
        vt::Vec3 l = r->transform().inverseTransformPoint({p.x, r->transform().position().y, p.z});
        if (std::fabs(l.x) <= 0.5f && std::fabs(l.z) <= 0.5f) return true;
    }
    return false;
}

}  // namespace content::test
