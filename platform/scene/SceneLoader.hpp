#pragma once
// Loading one scene file. The scene manager replaces scenes with it; tests and tools load a file
// next to whatever is alive with loadFile.
#include <string_view>

#include "platform/scene/SceneLoadResult.hpp"

namespace vt {

class World;
class SceneSource;

class SceneLoader {
public:
    // Parses, builds and checks the file, then wakes its roots in file order. With any content
    // error nothing of it stays, each error is logged on its own line, and the result holds them.
    // `file` is relative to the content root, or absolute. A failed load flushes the world's
    // destroys to take its own objects away, so call it between frames (tests, tools, startup),
    // not from a behaviour's hook: scene changes from game code go through the SceneManager.
    static SceneLoadResult loadFile(World& world, std::string_view file);

    // The two halves, for loads that replace a scene between them.
    // build: objects exist but no hook has run; errors are logged and nothing stays.
    static SceneLoadResult build(World& world, const SceneSource& source);
    // awake / onEnable of each root's tree, in order.
    static void activate(World& world, const SceneLoadResult& built);
};

}  // namespace vt
