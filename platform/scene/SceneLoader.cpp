/*
 * Runs a scene load in two halves, building the objects and then waking them, with the root
 * handles in the result carrying the objects from one to the other. Activation follows only a
 * build that succeeded, so no hook runs for a file with errors.
 */
#include "platform/scene/SceneLoader.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/detail/SceneBuilder.hpp"
#include "platform/scene/SceneSource.hpp"

namespace vt {

namespace {
// A badly broken file can hold thousands of errors; the first ones say enough.
constexpr std::size_t kMaxLoggedErrors = 50;
}  // namespace

SceneLoadResult SceneLoader::loadFile(World& world, std::string_view file) {
    SceneSource source{std::string(file)};
    source.parseAll();
    SceneLoadResult result = build(world, source);
    if (result) activate(world, result);
    return result;
}

SceneLoadResult SceneLoader::build(World& world, const SceneSource& source) {
    SceneLoadResult result = SceneBuilder::build(world, source);
    if (!result) {
        // Of 120 errors, 50 are logged and a last line reports 70 more; the result still holds all
        // 120.
        const std::size_t shown = std::min(result.errors.size(), kMaxLoggedErrors);
        for (std::size_t i = 0; i < shown; ++i) Log::error(result.errors[i]);
        if (result.errors.size() > shown)
            Log::error(source.scene().label + ": " + std::to_string(result.errors.size() - shown) +
                       " more errors");
    }
    return result;
}

void SceneLoader::activate(World& world, const SceneLoadResult& built) {
    // Handles are resolved one at a time, so a root that is gone when its turn comes is skipped.
    for (const Handle<Object>& r : built.roots)
        if (Object* o = r.get()) world.activateTree(*o);
}

}  // namespace vt
