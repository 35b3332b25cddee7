#pragma once
// Turns a parsed scene into objects. Everything is built unbuilt (no hooks run): objects and
// components first, then field values, so a reference may name any object of the file, then
// the checks. On any error nothing of the file is left in the world.
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/SceneLoadResult.hpp"

namespace vt {

class Component;
class Object;
class SceneSource;
class World;
struct FieldInfo;

class SceneBuilder {
public:
    // Limit on objects one file may expand to (nested prefabs multiply).
    static constexpr std::size_t kMaxObjects = 100000;
    // Limit on nesting, counting an object and a prefab instance one level each.
    static constexpr int kMaxDepth = 256;
    // A vehicle is a few boxes; past this a prefab's shapes cost every physics step more than
    // the rest of the level (9,000 boxes made one run 160 times slower). Warned, not refused.
    static constexpr std::size_t kColliderBudget = 64;

    static SceneLoadResult build(World& world, const SceneSource& source);

    // For the field context handed to codecs: paths of the file that wrote a value (its scope),
    // and error lines that name that file.
    Object* resolve(std::uint32_t scope, std::string_view path);
    std::string pathOf(const Object& o, std::uint32_t scope) const;
    void error(std::uint32_t scope, std::string_view objectPath, std::string_view field,
               std::string_view message);
    World& world() { return world_; }

private:
    using Json = nlohmann::json;

    // The names a file's own paths start from. A prefab's paths start at its root as the prefab
    // names it, whatever its instance is called.
    struct Scope {
        std::string file;
        std::vector<Object*> roots;
        std::vector<std::string> rootNames;  // prefab scopes only
        bool fixedNames = false;
        std::unordered_map<std::string_view, Object*> byName;  // scene scopes, built on first use
    };
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::uint32_t scope;
    };
    enum class Required : std::uint8_t { Missing, Empty, Set, Failed };

    SceneBuilder(World& world, const SceneSource& source) : world_(world), source_(source) {}
    SceneLoadResult run();
    // scopeRoot: the object is a root of its scope's paths (a scene root, a prefab's root).
    Object* buildObject(const Json& j, Object* parent, std::uint32_t scope, bool scopeRoot);
    Object* buildInstance(const Json& j, Object* parent, std::uint32_t scope, bool scopeRoot);
    void addScopeRoot(Object& o, std::uint32_t scope);
    bool applyPoseKey(Object& o, std::string_view key, const Json& v, std::uint32_t scope);
    void applyRootFlag(Object& o, const Json& v, std::uint32_t scope);
    void addComponents(Object& o, const Json& list, std::uint32_t scope);
    void setComponentKeys(Component& c, const Json& j, std::uint32_t scope, std::string_view skip);
    void applyOverrides(Object& root, const Json& overrides, std::uint32_t scope);
    void fileError(std::string_view file, std::string_view message);

    World& world_;
    const SceneSource& source_;
    std::deque<Scope> scopes_;
    std::vector<Pending> pending_;
    std::vector<std::pair<Component*, std::uint32_t>> required_;
    std::map<std::pair<Component*, const FieldInfo*>, Required> requiredState_;
    std::vector<Object*> roots_;
    std::vector<Object*> survivors_;
    std::vector<std::string> chain_;  // prefab files being expanded, outermost first
    std::set<std::string> reported_;  // prefab files whose trouble is already logged
    std::set<std::string> overBudget_;  // prefab files already warned of, once a load
    std::vector<std::string> errors_;
    std::size_t objects_ = 0;
    bool stopped_ = false;  // too many or too deep: building stops
    int depth_ = 0;
};

}  // namespace vt
