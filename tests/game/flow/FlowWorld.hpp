#pragma once
// A world with three tiny scenes on disk ("Boot", "MainMenuVortrel", "GamePlayVortrel"), each
// holding one marker object named after it, so a test sees which scene a hand-over landed in.
#include <string>

#include "platform/core/World.hpp"

namespace vt {
class SceneManager;
}

namespace game::test {

constexpr double kFrame = 1.0 / 60;

struct FlowWorld {
    vt::World world;
    vt::SceneManager& scenes;

    // Without the gameplay scene, a load of it is refused.
    explicit FlowWorld(bool withGameplay = true);
    // Loads the scene and runs the frame it lands in; behaviours added after wake in it.
    void open(const std::string& scene);
    void frames(int n);
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    // Frames until the active scene is `scene` or `limit` seconds passed; the scaled time then.
    double secondsUntil(const std::string& scene, double limit);
    double now() const { return world.time().time; }
    const std::string& active() const;
};

}  // namespace game::test
