/*
 * Looks up a material reference by name in the world's library, and reads one from JSON with the
 * name checked at load time.
 */
#include "platform/render/MaterialRef.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MaterialLibrary.hpp"

namespace vt {

const Material* MaterialRef::resolve(World& world) const {
    if (name.empty()) return nullptr;
    return world.service<MaterialLibrary>().find(name);
}

bool FieldCodec<MaterialRef, void>::load(const Json& j, MaterialRef& v, FieldContext& ctx) {
    if (j.is_null()) {
        // Null clears the reference, the same state that an empty string gives.
        v = MaterialRef();
        return true;
    }
    if (!j.is_string()) {
        ctx.error("expected a material name");
        return false;
    }
    std::string name = j.get<std::string>();
    // An empty name skips the lookup, since it means no material rather than an unknown one.
    if (!name.empty() && !ctx.world().service<MaterialLibrary>().contains(name)) {
        ctx.error("unknown material \"" + name + "\"");
        return false;
    }
    v = MaterialRef(std::move(name));
    return true;
}

}  // namespace vt
