#pragma once
// A field that names a material of the library. In a scene file it is the material's name (or
// null for none); a name the library does not have is a content error.
#include <string>
#include <string_view>

#include "platform/render/CodecDecl.hpp"
#include "platform/render/Material.hpp"

namespace vt {

class World;

struct MaterialRef {
    std::string name;

    MaterialRef() = default;
    explicit MaterialRef(std::string n) : name(std::move(n)) {}
    explicit MaterialRef(const char* n) : name(n) {}

    bool empty() const { return name.empty(); }
    // nullptr when empty or not in the library.
    const Material* resolve(World& world) const;
    bool operator==(const MaterialRef&) const = default;
};

template <>
struct FieldCodec<MaterialRef, void> {
    static const char* kind() { return "material"; }
    static bool load(const nlohmann::json& j, MaterialRef& v, FieldContext& ctx);
};

}  // namespace vt
