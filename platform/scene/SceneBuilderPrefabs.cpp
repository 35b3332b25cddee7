// Prefab instances: a prefab's tree built in place, then the instance's own keys, added
// components and children, and overrides of objects inside it.
#include <algorithm>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/detail/SceneBuilder.hpp"
#include "platform/scene/SceneSource.hpp"

namespace vt {

namespace {
// Adds up the components on o whose type is marked as a collider, then recurses into every child.
// A root with 2 colliders and two children with 3 each gives 8.
std::size_t countColliders(const Object& o) {
    std::size_t n = 0;
    for (const Component* c : o.components()) n += c->type().isCollider ? 1 : 0;
    for (const Object* child : o.children()) n += countColliders(*child);
    return n;
}
}  // namespace

// Returns nullptr only when the prefab's own tree could not be built. A mistake in the instance's
// other keys is recorded through error() and the root still comes back, so one load can report
// several mistakes.
Object* SceneBuilder::buildInstance(const Json& j, Object* parent, std::uint32_t scope, bool scopeRoot) {
    const Json& ref = j["prefab"];
    // An instance has no object to take a path from until the prefab is built, so the path is put
    // together from the parent and the written name. Without a parent it gives "/Car", or
    // "/(prefab)" when the name is absent or not text.
    auto where = [&] {
        std::string w = parent ? pathOf(*parent, scope) : std::string();
        auto n = j.find("name");
        return w + "/" + (n != j.end() && n->is_string() ? n->get<std::string>() : std::string("(prefab)"));
    };
    if (!ref.is_string()) {
        error(scope, where(), "prefab", "expected a prefab file path");
        return nullptr;
    }
    const std::string key = SceneSource::prefabKey(ref.get<std::string>());
    const SceneSource::File* file = source_.prefab(key);
    // chain_ holds the prefabs being expanded right now, so a match means this one contains
    // itself: with A and B open, meeting A again reports "A -> B -> A". The same prefab used twice
    // side by side is no cycle, because its key is popped after each build.
    if (std::find(chain_.begin(), chain_.end(), key) != chain_.end()) {
        std::string cycle;
        for (auto it = std::find(chain_.begin(), chain_.end(), key); it != chain_.end(); ++it)
            cycle += *it + " -> ";
        error(scope, where(), "prefab", "prefab cycle: " + cycle + key);
        return nullptr;
    }
    if (!file || !file->doc) {
        // Once per file; every other instance of it fails the same way.
        if (reported_.insert(key).second)
            error(scope, where(), "prefab",
                  "\"" + key + "\": " + (file ? file->error : std::string("not read")));
        return nullptr;
    }
    if (!file->doc->is_object() || file->doc->contains("objects")) {
        if (reported_.insert(key).second) fileError(file->label, "a prefab holds one object");
        return nullptr;
    }

    // The prefab's contents get a scope of their own, so paths written in its file are read from
    // its own root. Unlike chain_, the scope is not popped afterwards: waiting field values refer
    // to it by number.
    const std::uint32_t inner = std::uint32_t(scopes_.size());
    scopes_.push_back({file->label, {}, {}, true, {}});
    chain_.push_back(key);
    Object* root = buildObject(*file->doc, parent, inner, true);
    chain_.pop_back();
    if (!root) return nullptr;

    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string() || n->get_ref<const std::string&>().empty())
            error(scope, where(), "name", "expected a non-empty text");
        else if (n->get_ref<const std::string&>().find('/') != std::string::npos)
            error(scope, where(), "name", "a name cannot hold '/'");
        else
            root->setName(n->get<std::string>());
    }
    // Comes after the renaming above, so the file that wrote the instance registers the root under
    // its final name.
    if (scopeRoot) addScopeRoot(*root, scope);

    // The instance's keys belong to the file that wrote them, so from here on the scope is the
    // outer one, not inner.
    for (auto& [k, v] : j.items()) {
        if (k == "prefab" || k == "name" || k == "components" || k == "children" || k == "overrides")
            continue;
        if (applyPoseKey(*root, k, v, scope)) continue;
        if (k == "dontDestroyOnLoad")
            applyRootFlag(*root, v, scope);
        else
            error(scope, pathOf(*root, scope), k, "unknown key");
    }
    if (auto c = j.find("components"); c != j.end()) addComponents(*root, *c, scope);
    if (auto c = j.find("children"); c != j.end()) {
        if (!c->is_array())
            error(scope, pathOf(*root, scope), "children", "expected an array");
        else
            for (const Json& child : *c)
                if (!buildObject(child, root, scope, false) && stopped_) break;
    }
    // Last of the changes, so an override can also reach the children and components the instance
    // has just added.
    if (auto o = j.find("overrides"); o != j.end()) applyOverrides(*root, *o, scope);
    // The count takes in whatever the instance added to the prefab. 64 colliders pass and 65 warn,
    // once per prefab file in a load.
    if (!overBudget_.contains(key)) {
        const std::size_t colliders = countColliders(*root);
        if (colliders > kColliderBudget) {
            overBudget_.insert(key);
            Log::warning(file->label + ": " + std::to_string(colliders) + " colliders, over the budget of " +
                         std::to_string(kColliderBudget) + " for one prefab: every physics step tests each of them");
        }
    }
    return root;
}

// Each faulty entry is reported and skipped while the rest are still applied, so all mistakes in
// one block show up together.
void SceneBuilder::applyOverrides(Object& root, const Json& overrides, std::uint32_t scope) {
    if (!overrides.is_object()) {
        error(scope, pathOf(root, scope), "overrides", "expected {\"path\": {...}}");
        return;
    }
    for (auto& [rel, change] : overrides.items()) {
        // An empty path means the instance's root itself; any other is looked up from that root
        // downwards.
        Object* target = rel.empty() ? &root : root.transform().find(rel);
        if (!target) {
            error(scope, pathOf(root, scope), "overrides", "\"" + rel + "\" names no object of the prefab");
            continue;
        }
        if (!change.is_object()) {
            error(scope, pathOf(*target, scope), "overrides", "expected an object of changes");
            continue;
        }
        for (auto& [key, v] : change.items()) {
            if (applyPoseKey(*target, key, v, scope)) continue;
            if (key != "components") {
                error(scope, pathOf(*target, scope), "overrides." + key,
                      key == "name" ? "an override cannot rename (paths would break)" : "unknown key");
                continue;
            }
            if (!v.is_object()) {
                error(scope, pathOf(*target, scope), "overrides.components",
                      "expected {\"TypeName\": {...}}");
                continue;
            }
            for (auto& [typeName, fields] : v.items()) {
                Component* found = nullptr;
                // Takes the first component of that type, so with two of the same type on one
                // object only the first can be overridden.
                for (Component* c : target->components())
                    if (c->type().name == typeName) {
                        found = c;
                        break;
                    }
                if (!found) {
                    error(scope, pathOf(*target, scope), "overrides.components." + typeName,
                          TypeRegistry::find(typeName) ? "the object has no such component" : "unknown type");
                    continue;
                }
                if (!fields.is_object()) {
                    error(scope, pathOf(*target, scope), "overrides.components." + typeName,
                          "expected {\"field\": value}");
                    continue;
                }
                // Passes the scope of the file holding the override, so a reference in these
                // values is looked up by that file's paths, not the prefab's.
                setComponentKeys(*found, fields, scope, {});
            }
        }
    }
}

}  // namespace vt
