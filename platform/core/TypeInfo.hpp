#pragma once
// One declaration per component type: its name, editor fields and named methods. The scene
// loader, instantiate, messages, delayed calls and UI bindings all read this table.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Handle.hpp"

namespace vt {

class Component;

// Argument of a named method: none, integer, float, text or object.
using Arg = std::variant<std::monostate, int, float, std::string, Handle<Object>>;
enum class ArgKind { None, Int, Float, Text, Object };

// Hooks a type overrides; the world keeps a list per phase of only those that do.
enum Hook : std::uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookStart = 1u << 3,
    HookAfterRender = 1u << 4,
};

// Given to field loaders: resolves paths inside the file being loaded and records errors that
// name the file, the object path and the field.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Object* resolve(std::string_view path) = 0;
    virtual void error(std::string_view message) = 0;
    virtual World& world() = 0;
    // Whether a scene of that name can be loaded; true where there is no build list to ask.
    virtual bool knowsScene(std::string_view) { return true; }
};

// Maps every object and component of an instantiated original to its copy.
// Objects and components have separate slot spaces, so they are mapped apart.
class RemapTable {
public:
    void addObject(HandleId from, HandleId to) { objects_[key(from)] = to; }
    void addComponent(HandleId from, HandleId to) { components_[key(from)] = to; }
    const HandleId* findObject(HandleId from) const { return find(objects_, from); }
    const HandleId* findComponent(HandleId from) const { return find(components_, from); }

private:
    using Map = std::unordered_map<std::uint64_t, HandleId>;
    static std::uint64_t key(HandleId h) { return (std::uint64_t(h.index) << 32) | h.generation; }
    static const HandleId* find(const Map& m, HandleId from) {
        auto it = m.find(key(from));
        return it == m.end() ? nullptr : &it->second;
    }
    Map objects_, components_;
};

struct FieldInfo {
    std::string name;
    std::string kind;  // for messages and docs: "int", "float", "text", "object", "list of ..."
    bool required = false;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> load;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    bool isBehaviour = false;
    bool isCollider = false;  // a type with `static constexpr bool kCollider`: a physics shape
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::function<void()> resetStatics;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

class TypeRegistry {
public:
    static const TypeInfo* find(std::string_view name);
    static void add(TypeInfo* info);
    static void forEach(const std::function<void(const TypeInfo&)>& fn);
    // Statics of types and holders that a new world puts back to their initial values.
    static void addStaticReset(std::function<void()> fn);
    static void resetStatics();
};

}  // namespace vt

// In the class body: the type's declaration hooks.
#define VT_TYPE(T)                                                   \
public:                                                              \
    static const ::vt::TypeInfo& staticType();                       \
    const ::vt::TypeInfo& type() const override { return staticType(); } \
    static void declare(::vt::TypeDecl<T>& d);                       \
                                                                     \
private:

namespace vt {
template <class T>
class TypeDecl;
}
