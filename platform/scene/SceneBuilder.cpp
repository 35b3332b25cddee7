/*
 * Builds a parsed scene into the world in two passes and hands back its roots, or destroys them
 * and hands back the errors. The first pass creates objects, applies their own keys and adds
 * components, but queues the component fields. The second loads the queued fields, and then
 * required references are checked. Errors are gathered so that one load reports many, while the
 * limits on object count and depth stop the first pass early. Queued entries point into the JSON,
 * so the source must outlive run().
 */
#include "platform/scene/detail/SceneBuilder.hpp"

#include <algorithm>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/SceneSource.hpp"

namespace vt {

namespace {

// Names and keys come from the file and may hold line breaks or bytes that are not text; an error
// stays one log line, and is the very line the log prints.
std::string oneLine(std::string line) {
    // Breaks and tabs become visible escapes first, so a name holding A, a line break and B is
    // shown as A\nB on one line.
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return Log::printable(out);
}

// Past these a float's steps grow coarser than the physics and the camera can bear.
constexpr double kMaxPosition = 100000;  // metres from the parent
constexpr double kMaxScale = 100000;

// Tests the JSON numbers themselves and reports through ctx, so the error line names the object
// and key being read.
bool within(const Json& v, double limit, FieldContext& ctx) {
    if (detail::numbersWithin(v, -limit, limit, false)) return true;
    ctx.error(detail::rangeText(-limit, limit, false));
    return false;
}

// Null is empty, and so is an array of nulls. An array with no elements counts too, as all_of is
// true for an empty range. [null, "/A"] is not empty; run() reports its hole separately.
bool isEmptyValue(const Json& v) {
    if (v.is_null()) return true;
    if (v.is_array()) return std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_null(); });
    return false;
}

// Given to field codecs: paths resolve in the scope of the file that wrote the value.
class FieldScope final : public FieldContext {
public:
    // Keeps references and views, not copies, so it must not outlive the names it is given. It is
    // made on the stack for the reading of one value.
    FieldScope(SceneBuilder& b, std::uint32_t scope, const Object& o, std::string_view type,
               std::string_view field)
        : b_(b), scope_(scope), object_(o), type_(type), field_(field) {}
    Object* resolve(std::string_view path) override { return b_.resolve(scope_, path); }
    void error(std::string_view message) override {
        // A component's field is reported as Type.field. Keys of the object itself pass an empty
        // type and are reported by the bare key.
        std::string f = type_.empty() ? std::string(field_) : std::string(type_) + "." + std::string(field_);
        b_.error(scope_, b_.pathOf(object_, scope_), f, message);
    }
    World& world() override { return b_.world(); }
    bool knowsScene(std::string_view name) override {
        const auto* scenes = b_.world().findService<SceneManager>();
        // Without a scene manager there is no build list to check against, so any name is
        // accepted.
        return !scenes || scenes->buildList().indexOf(name) >= 0;
    }

private:
    SceneBuilder& b_;
    std::uint32_t scope_;
    const Object& object_;
    std::string_view type_, field_;
};

}  // namespace

SceneLoadResult SceneBuilder::build(World& world, const SceneSource& source) {
    SceneBuilder b(world, source);
    return b.run();
}

SceneLoadResult SceneBuilder::run() {
    SceneLoadResult result;
    const SceneSource::File& scene = source_.scene();
    // Scope 0 is the scene file. It must exist before the first error() call, which reads the file
    // name from the scope.
    scopes_.push_back({scene.label, {}, {}, false, {}});
    if (!scene.doc) {
        fileError(scene.label, scene.error);
    } else if (!scene.doc->is_object() || !scene.doc->contains("objects") ||
               !(*scene.doc)["objects"].is_array()) {
        fileError(scene.label, "expected {\"objects\": [...]}");
    } else {
        for (auto& [key, v] : scene.doc->items())
            if (key != "objects") error(0, "/", key, "unknown key");
        for (const Json& o : (*scene.doc)["objects"]) {
            // A null here may be one malformed entry, after which the rest are still built for
            // their errors; stopped_ marks a limit that ends the loop. A plain root whose children
            // hit a limit is still returned and listed, so the cleanup below reaches it.
            if (Object* root = buildObject(o, nullptr, 0, true)) roots_.push_back(root);
            if (stopped_) break;
        }
    }

    // Second pass: every object exists, so references resolve anywhere in their file.
    for (const Pending& p : pending_) {
        FieldScope ctx(*this, p.scope, p.component->object(), p.component->type().name, p.field->name);
        const bool ok = p.field->load(*p.component, *p.value, ctx);
        // A hole in a required list is as much a content error as an empty reference: the reader
        // of that entry would find nothing.
        if (p.field->required && ok && p.value->is_array() && !isEmptyValue(*p.value))
            for (std::size_t i = 0; i < p.value->size(); ++i)
                if ((*p.value)[i].is_null()) ctx.error("element " + std::to_string(i) + " is empty");
        // A failed load is recorded as Failed so that the check below adds no second error for it.
        // If a field is queued twice, the later load decides its state.
        if (p.field->required)
            requiredState_[{p.component, p.field}] = !ok                      ? Required::Failed
                                                     : isEmptyValue(*p.value) ? Required::Empty
                                                                              : Required::Set;
    }
    // Goes through the components rather than the queue, because a required field that was never
    // written has no queue entry.
    for (auto [c, scope] : required_) {
        for (const FieldInfo& f : c->type().fields) {
            if (!f.required) continue;
            auto it = requiredState_.find({c, &f});
            const Required state = it == requiredState_.end() ? Required::Missing : it->second;
            if (state == Required::Missing || state == Required::Empty) {
                FieldScope ctx(*this, scope, c->object(), c->type().name, f.name);
                ctx.error(state == Required::Missing ? "required reference is missing"
                                                     : "required reference is empty");
            }
        }
    }

    // A single error rejects the whole scene. The flush carries out the destruction now, so the
    // rejected objects are not still waiting for it when the caller gets the errors.
    if (!errors_.empty()) {
        for (Object* r : roots_) world_.destroy(*r);
        world_.flushDestroys();
        result.errors = std::move(errors_);
        return result;
    }
    // Survivors are marked only once the scene is accepted, so a rejected one never gets this far.
    for (Object* s : survivors_) world_.dontDestroyOnLoad(*s);
    result.ok = true;
    result.roots.reserve(roots_.size());
    for (Object* r : roots_) result.roots.push_back(r->handle());
    return result;
}

// The line reads file, object path, field, message, as in "a.json: /Car/Body: layer: expected a
// layer 0..31".
void SceneBuilder::error(std::uint32_t scope, std::string_view objectPath, std::string_view field,
                         std::string_view message) {
    std::string line = scopes_[scope].file;
    line += ": ";
    line += objectPath;
    line += ": ";
    line += field;
    line += ": ";
    line += message;
    errors_.push_back(oneLine(std::move(line)));
}

void SceneBuilder::fileError(std::string_view file, std::string_view message) {
    errors_.push_back(oneLine(std::string(file) + ": " + std::string(message)));
}

// Finds an object by a path that starts at a root of the given scope. "/Car/Body/Door" splits into
// the root name "Car" and the rest "Body/Door", which the root's transform looks up. A path
// without a leading slash, or a lone "/", gives null, as does an unknown root.
Object* SceneBuilder::resolve(std::uint32_t scopeIndex, std::string_view path) {
    Scope& scope = scopes_[scopeIndex];
    if (path.size() < 2 || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Object* root = nullptr;
    // Compares the names recorded by addScopeRoot rather than the current ones, so renaming a root
    // later does not break paths written in its file. The first match wins.
    if (scope.fixedNames) {
        for (std::size_t i = 0; i < scope.roots.size() && !root; ++i)
            if (scope.rootNames[i] == head) root = scope.roots[i];
    } else {
        // The index is filled at the first lookup and not refreshed afterwards, so lookups must
        // wait until the scope has its roots. run() keeps to this by loading component fields
        // after the building pass.
        if (scope.byName.empty())
            for (Object* r : scope.roots) scope.byName.emplace(r->name(), r);  // first one wins
        auto it = scope.byName.find(head);
        if (it != scope.byName.end()) root = it->second;
    }
    if (!root || rest.empty()) return root;
    return root->transform().find(rest);
}

// Names an object as the scope's file would. It climbs from the object, collecting names until it
// meets a root of the scope, then writes them in reverse. If the scope's root is Wheel, placed
// under Car, its child Tyre reads "/Wheel/Tyre" and not "/Car/Wheel/Tyre". With no scope root
// above the object, its full path is used.
std::string SceneBuilder::pathOf(const Object& o, std::uint32_t scopeIndex) const {
    const Scope& scope = scopes_[scopeIndex];
    std::vector<const Object*> chain;
    for (const Object* x = &o; x; x = x->parent()) {
        auto it = std::find(scope.roots.begin(), scope.roots.end(), x);
        if (it == scope.roots.end()) {
            chain.push_back(x);
            continue;
        }
        std::string p =
            "/" + (scope.fixedNames ? scope.rootNames[std::size_t(it - scope.roots.begin())] : x->name());
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) p += "/" + (*c)->name();
        return p;
    }
    return o.path();
}

void SceneBuilder::addScopeRoot(Object& o, std::uint32_t scope) {
    Scope& s = scopes_[scope];
    s.roots.push_back(&o);
    // rootNames runs parallel to roots: resolve() and pathOf() use one index for both, so the two
    // must grow together.
    if (s.fixedNames) s.rootNames.push_back(o.name());
}

// Builds one entry and its subtree, depth first. It returns null for a malformed entry as well as
// at a limit; callers tell the two apart by stopped_.
Object* SceneBuilder::buildObject(const Json& j, Object* parent, std::uint32_t scope, bool scopeRoot) {
    // Error paths are made only when there is an error: most loads have none.
    auto where = [&] { return parent ? pathOf(*parent, scope) : std::string(); };
    if (objects_ >= SceneBuilder::kMaxObjects) {
        // The limit is reported once, however many callers unwind through it.
        if (!stopped_)
            fileError(scopes_[scope].file,
                      "expands to more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects");
        stopped_ = true;
        return nullptr;
    }
    // Prefabs inside prefabs can nest deeper than any one file may; the stack must not.
    struct Level {
        // The destructor lowers the depth again on each way out of this function, early returns
        // included.
        int& d;
        explicit Level(int& x) : d(++x) {}
        ~Level() { --d; }
    } level(depth_);
    if (depth_ > SceneBuilder::kMaxDepth) {
        if (!stopped_)
            fileError(scopes_[scope].file, "objects and prefab instances nested deeper than " +
                                               std::to_string(SceneBuilder::kMaxDepth) + " levels");
        stopped_ = true;
        return nullptr;
    }
    if (!j.is_object()) {
        error(scope, where() + "/", "children", "expected an object");
        return nullptr;
    }
    // Branches off before objects_ is raised, so the entry that names the prefab is not itself
    // counted here.
    if (j.contains("prefab")) return buildInstance(j, parent, scope, scopeRoot);

    std::string name = "(unnamed)";
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
        error(scope, where() + "/" + name, "name", "expected a non-empty text");
    else
        name = n->get<std::string>();
    // The slash separates steps in a path: "/A/B" would be read as B under A and never find an
    // object named "A/B".
    if (name.find('/') != std::string::npos)
        error(scope, where() + "/" + name, "name", "a name cannot hold '/'");

    ++objects_;
    Object& o = world_.createObjectUnbuilt(std::move(name), parent);
    // Comes before the keys are read, because their errors call pathOf(), which looks for the
    // scope's roots.
    if (scopeRoot) addScopeRoot(o, scope);
    for (auto& [key, v] : j.items()) {
        if (key == "name" || key == "components" || key == "children") continue;
        if (applyPoseKey(o, key, v, scope)) continue;
        if (key == "dontDestroyOnLoad")
            applyRootFlag(o, v, scope);
        else if (key == "overrides")
            error(scope, pathOf(o, scope), key, "only a prefab instance has overrides");
        else
            error(scope, pathOf(o, scope), key, "unknown key");
    }
    // Components before children: that is scene order.
    if (auto c = j.find("components"); c != j.end()) addComponents(o, *c, scope);
    if (auto c = j.find("children"); c != j.end()) {
        if (!c->is_array())
            error(scope, pathOf(o, scope), "children", "expected an array");
        else
            for (const Json& child : *c)
                if (!buildObject(child, &o, scope, false) && stopped_) break;
    }
    return &o;
}

// False means that the key is not one of these, and the caller goes on to try others. A known key
// with a bad value returns true, since its error is already reported, and leaves the object's
// setting unchanged.
bool SceneBuilder::applyPoseKey(Object& o, std::string_view key, const Json& v, std::uint32_t scope) {
    FieldScope ctx(*this, scope, o, {}, key);
    if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::load(v, tag, ctx)) o.setTag(std::move(tag));
    } else if (key == "layer") {
        int layer = 0;
        if (FieldCodec<int>::load(v, layer, ctx)) {
            if (layer < 0 || layer > 31)
                ctx.error("expected a layer 0..31");
            else
                o.setLayer(layer);
        }
    } else if (key == "active") {
        bool active = true;
        if (FieldCodec<bool>::load(v, active, ctx)) o.setActive(active);
    } else if (key == "position") {
        Vec3 p;
        // The codec checks the shape first, then the range is tested: [0, 250000, 0] loads as a
        // vector but is refused, and the position is not set.
        if (FieldCodec<Vec3>::load(v, p, ctx) && within(v, kMaxPosition, ctx)) o.transform().setLocalPosition(p);
    } else if (key == "rotation") {
        Quat q;
        if (FieldCodec<Quat>::load(v, q, ctx)) o.transform().setLocalRotation(q);
    } else if (key == "scale") {
        Vec3 s;
        if (FieldCodec<Vec3>::load(v, s, ctx) && within(v, kMaxScale, ctx)) o.transform().setLocalScale(s);
    } else {
        return false;
    }
    return true;
}

// On a child object the key is an error even when its value is false. On a root, true only queues
// the object; run() applies the flag after the load has succeeded.
void SceneBuilder::applyRootFlag(Object& o, const Json& v, std::uint32_t scope) {
    FieldScope ctx(*this, scope, o, {}, "dontDestroyOnLoad");
    bool survive = false;
    if (!FieldCodec<bool>::load(v, survive, ctx)) return;
    if (o.parent())
        ctx.error("only a root object survives loads");
    else if (survive)
        survivors_.push_back(&o);
}

void SceneBuilder::addComponents(Object& o, const Json& list, std::uint32_t scope) {
    if (!list.is_array()) {
        error(scope, pathOf(o, scope), "components", "expected an array");
        return;
    }
    std::size_t index = 0;
    for (const Json& c : list) {
        // The index advances as the lambda is made, once per entry, so skipped entries count too
        // and an error in the third one reads "components[2]".
        auto slot = [i = index++] { return "components[" + std::to_string(i) + "]"; };
        auto t = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || t == c.end() || !t->is_string()) {
            error(scope, pathOf(o, scope), slot(), "expected {\"type\": \"TypeName\", ...}");
            continue;
        }
        const TypeInfo* type = TypeRegistry::find(t->get_ref<const std::string&>());
        if (!type) {
            error(scope, pathOf(o, scope), slot(), "unknown type \"" + t->get<std::string>() + "\"");
            continue;
        }
        Component& added = world_.addComponent(o, *type);
        setComponentKeys(added, c, scope, "type");
        // Remembered so that run() can find required fields the file left out. Types without such
        // fields are not listed.
        if (std::any_of(type->fields.begin(), type->fields.end(),
                        [](const FieldInfo& f) { return f.required; }))
            required_.push_back({&added, scope});
    }
}

// "enabled" takes effect at once. Other known keys are queued, because their values may refer to
// objects that are not built yet.
void SceneBuilder::setComponentKeys(Component& c, const Json& j, std::uint32_t scope, std::string_view skip) {
    for (auto& [key, v] : j.items()) {
        if (key == skip) continue;
        if (key == "enabled") {
            FieldScope ctx(*this, scope, c.object(), c.type().name, key);
            bool enabled = true;
            if (FieldCodec<bool>::load(v, enabled, ctx)) c.setEnabled(enabled);
            continue;
        }
        const FieldInfo* f = c.type().field(key);
        if (!f) {
            error(scope, pathOf(c.object(), scope), c.type().name + "." + key, "unknown field");
            continue;
        }
        // Stores the address of the value inside the document, not a copy, along with the scope
        // its paths are resolved in.
        pending_.push_back({&c, f, &v, scope});
    }
}

}  // namespace vt
