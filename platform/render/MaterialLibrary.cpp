/*
 * Builds the table of materials by name from a JSON document and answers lookups in it. Text flows
 * from loadFile() to loadText(), which hands each array element to parseEntry() and passes the
 * good ones to add(). Errors from the field codecs climb through a KeyContext, which adds the key,
 * to an EntryContext, which adds the place in the file; loadText() then logs them. The fallback
 * material is added before any file is read, so get() has an answer even when loading fails.
 */
#include "platform/render/MaterialLibrary.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/CodecDecl.hpp"
#include "platform/scene/ContentFiles.hpp"

namespace vt {

namespace {

// Collects the first problem of one entry; entries never reference objects.
class EntryContext : public FieldContext {
public:
    EntryContext(World& w, std::string where) : world_(w), where_(std::move(where)) {}
    Object* resolve(std::string_view) override { return nullptr; }
    void error(std::string_view message) override {
        // Later errors are dropped, so an entry logs one line with its first problem, such as
        // "materials.json: materials[2]: color: ...".
        if (problem_.empty()) problem_ = where_ + ": " + std::string(message);
    }
    World& world() override { return world_; }
    const std::string& problem() const { return problem_; }

private:
    World& world_;
    std::string where_;
    std::string problem_;
};

// FieldCodec errors do not name the key; prefix it through a forwarding context.
class KeyContext : public FieldContext {
public:
    KeyContext(EntryContext& entry, std::string key) : entry_(entry), key_(std::move(key)) {}
    Object* resolve(std::string_view) override { return nullptr; }
    void error(std::string_view message) override { entry_.error(key_ + ": " + std::string(message)); }
    World& world() override { return entry_.world(); }

private:
    // Held by reference, so a KeyContext must not outlive its entry's context; it lives for a
    // single field read.
    EntryContext& entry_;
    std::string key_;
};

// An absent key counts as success and leaves out at its default. Callers can therefore chain reads
// with && and stop at the first bad value.
template <class T>
bool read(const Json& e, const char* key, T& out, EntryContext& ctx) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    KeyContext kc(ctx, key);
    return FieldCodec<T>::load(*it, out, kc);
}

// Fills m as it goes, so after a failure m may be half written and the caller must drop it.
// Unknown keys are refused up front, which turns a misspelt key into an error instead of a
// silently kept default; a new key must be added to the known list as well as read below.
bool parseEntry(const Json& e, Material& m, EntryContext& ctx) {
    if (!e.is_object()) {
        ctx.error("expected an object");
        return false;
    }
    static const char* known[] = {"name", "color", "texture", "pattern", "patternColor", "patternScale",
                                  "patternWorldSize", "emission", "transparent", "unlit", "smoothness",
                                  "reflection", "reflectivity"};
    for (auto it = e.begin(); it != e.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            ctx.error("unknown key \"" + it.key() + "\"");
            return false;
        }
    }
    auto name = e.find("name");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty()) {
        ctx.error("name: expected a non-empty text");
        return false;
    }
    m.name = name->get<std::string>();
    bool alphaGiven = false;
    // Only a colour spelled with its own alpha counts: four array elements, or a nine character
    // string such as "#3a3d4280".
    if (auto c = e.find("color"); c != e.end())
        alphaGiven = (c->is_array() && c->size() == 4) || (c->is_string() && c->get<std::string>().size() == 9);
    bool ok = read(e, "color", m.color, ctx) && read(e, "texture", m.texture, ctx) &&
              read(e, "patternColor", m.patternColor, ctx) && read(e, "patternScale", m.patternScale, ctx) &&
              read(e, "patternWorldSize", m.patternWorldSize, ctx) &&
              read(e, "emission", m.emission, ctx) && read(e, "unlit", m.unlit, ctx) &&
              read(e, "smoothness", m.smoothness, ctx) && read(e, "reflection", m.reflection, ctx) &&
              read(e, "reflectivity", m.reflectivity, ctx);
    if (!ok) return false;
    if (auto p = e.find("pattern"); p != e.end()) {
        int v = 0;
        KeyContext kc(ctx, "pattern");
        // The names must keep the order of the TexturePattern enumerators, because the index found
        // is cast to one: "stripes" gives 2.
        if (!detail::loadNamedEnum(*p, v, {"none", "checker", "stripes", "noise", "gradient", "bricks", "grain"}, kc))
            return false;
        m.pattern = TexturePattern(v);
    }
    // A colour written with alpha below 1 means a see-through surface unless it says otherwise.
    m.transparent = alphaGiven && m.color.a < 1.0f;
    // Read after the derived value is stored: an absent key leaves that value standing, an
    // explicit one overrides it. An alpha of 0.5 with "transparent": false stays opaque.
    if (!read(e, "transparent", m.transparent, ctx)) return false;
    // The negated test also refuses NaN, for which every ordering comparison is false.
    if (!(m.patternScale > 0)) {
        ctx.error("patternScale: must be above 0");
        return false;
    }
    if (!(m.patternWorldSize >= 0) || !std::isfinite(m.patternWorldSize)) {
        ctx.error("patternWorldSize: must be 0 or above");
        return false;
    }
    // These two are pulled into range rather than refused: a smoothness of 1.5 becomes 1.
    m.smoothness = clampv(m.smoothness, 0.0f, 1.0f);
    m.reflectivity = clampv(m.reflectivity, 0.0f, 1.0f);
    return true;
}

}  // namespace

const char* patternName(TexturePattern p) {
    switch (p) {
        case TexturePattern::None: return "none";
        case TexturePattern::Checker: return "checker";
        case TexturePattern::Stripes: return "stripes";
        case TexturePattern::Noise: return "noise";
        case TexturePattern::Gradient: return "gradient";
        case TexturePattern::Bricks: return "bricks";
        case TexturePattern::Grain: return "grain";
    }
    return "none";
}

std::string MaterialLibrary::gameLibraryPath() { return ContentFiles::resolve("materials.json"); }

MaterialLibrary::MaterialLibrary(World& world) : MaterialLibrary(world, gameLibraryPath()) {}

MaterialLibrary::MaterialLibrary(World& world, const std::string& path) : world_(world) {
    Material def;
    def.name = kDefault;
    def.color = {0.78f, 0.78f, 0.78f, 1};
    // add() overwrites an existing name in place, so a file entry called "Default" changes what
    // this pointer shows without moving it.
    fallback_ = &add(def);
    if (!path.empty()) loadFile(path);
}

bool MaterialLibrary::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error(path + ": material library cannot be read; only \"Default\" is available");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path);
}

bool MaterialLibrary::loadText(std::string_view text, std::string_view source) {
    const std::string src(source);
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions*/ false, /*ignore_comments*/ true);
    if (doc.is_discarded()) {
        Log::error(src + ": material library is not valid JSON; no material of it was added");
        return false;
    }
    // find() is used for an object only; for other documents end() fills in and the check below
    // reports the problem.
    auto list = doc.is_object() ? doc.find("materials") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::error(src + ": material library needs a \"materials\" array; no material of it was added");
        return false;
    }
    bool clean = true;
    std::size_t i = 0;
    for (const Json& e : *list) {
        // The index starts at 0 and also counts skipped entries, so it matches the position in the
        // file.
        EntryContext ctx(world_, src + ": materials[" + std::to_string(i++) + "]");
        Material m;
        if (parseEntry(e, m, ctx)) {
            add(std::move(m));
        } else {
            Log::error(ctx.problem() + "; entry skipped");
            clean = false;
        }
    }
    return clean;
}

const Material& MaterialLibrary::add(Material m) {
    auto it = materials_.find(m.name);
    // Assigning into the existing Material keeps its address, so holders of a pointer or reference
    // see the new values.
    if (it != materials_.end()) {
        *it->second = std::move(m);
        return *it->second;
    }
    // The key is copied out first because m is moved from in the same call that stores it.
    std::string key = m.name;
    auto [pos, inserted] = materials_.emplace(std::move(key), std::make_unique<Material>(std::move(m)));
    (void)inserted;
    return *pos->second;
}

const Material* MaterialLibrary::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

const Material& MaterialLibrary::get(std::string_view name) const {
    const Material* m = find(name);
    return m ? *m : *fallback_;
}

std::vector<std::string> MaterialLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(materials_.size());
    for (auto& [n, m] : materials_) out.push_back(n);
    return out;
}

}  // namespace vt
