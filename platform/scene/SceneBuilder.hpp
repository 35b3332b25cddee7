#pragma once
// Turns a parsed scene into objects. Everything is built unbuilt (no hooks run): objects and
// components first, then field values, so a reference may name any object of the file, then
// the checks. On any error nothing of the file is left in the world.
#include "scene/SceneLoadResult.hpp"

namespace vt {

class World;
class SceneSource;

class SceneBuilder {
public:
    // Limit on objects one file may expand to (nested prefabs multiply).
    static constexpr std::size_t kMaxObjects = 100000;
    // Limit on nesting, counting an object and a prefab instance one level each.
    static constexpr int kMaxDepth = 256;

    static SceneLoadResult build(World& world, const SceneSource& source);
};

}  // namespace vt
