/*
 * Writes a set of tiny scene files to the temp directory and drives a world through them. The
 * constructor builds the files and the build list, then hands that list to the scene manager the
 * world owns. After that, game time moves only through frames(), which steps the world by the
 * fixed kFrame.
 */
#include "FlowWorld.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/scene/SceneManager.hpp"

namespace game::test {

namespace {
std::string sceneFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("vortrel-flow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / (name + ".json");
    std::ofstream(path) << R"({"objects":[{"name":")" << name << R"(Marker"}]})";
    return path.string();
}

vt::BuildList buildList(bool withGameplay) {
    // List order is the build index: Boot is 0, MainMenuVortrel 1, and GamePlayVortrel, when
    // present, 2.
    std::vector<vt::BuildList::Entry> scenes{{"Boot", sceneFile("Boot")},
                                             {"MainMenuVortrel", sceneFile("MainMenuVortrel")}};
    if (withGameplay) scenes.push_back({"GamePlayVortrel", sceneFile("GamePlayVortrel")});
    return vt::BuildList(std::move(scenes));
}
}  // namespace

FlowWorld::FlowWorld(bool withGameplay)
    : scenes(world.addService(std::make_unique<vt::SceneManager>(world, buildList(withGameplay)))) {}

void FlowWorld::open(const std::string& scene) {
    scenes.loadScene(scene);
    frames(1);
}

void FlowWorld::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

double FlowWorld::secondsUntil(const std::string& scene, double limit) {
    const double end = now() + limit;
    while (active() != scene && now() < end) frames(1);
    return now();
}

const std::string& FlowWorld::active() const { return scenes.activeSceneName(); }

}  // namespace game::test
