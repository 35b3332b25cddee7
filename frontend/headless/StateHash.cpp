#include "frontend/headless/StateHash.hpp"

#include <cstring>

#include "frontend/headless/detail/Fnv.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {

void visit(const vt::Object& o, Fnv& f) {
    const vt::Transform& t = o.transform();
    vt::Vec3 p = t.localPosition();
    vt::Quat q = t.localRotation();
    f.value(p.x), f.value(p.y), f.value(p.z);
    f.value(q.x), f.value(q.y), f.value(q.z), f.value(q.w);
    f.value(o.activeSelf());
    f.bytes(o.name().data(), o.name().size());
    for (const vt::Object* c : o.children()) visit(*c, f);
}

// Each key with its type and value, lengths first, so no two stores can run together into the
// same bytes.
void visit(const vt::SettingMap& values, Fnv& f) {
    f.value(values.size());
    for (const auto& [key, value] : values) {
        f.value(key.size());
        f.bytes(key.data(), key.size());
        f.value(value.index());
        if (const auto* i = std::get_if<std::int32_t>(&value)) f.value(*i);
        else if (const auto* x = std::get_if<float>(&value)) f.value(*x);
        else {
            const std::string& s = std::get<std::string>(value);
            f.value(s.size());
            f.bytes(s.data(), s.size());
        }
    }
}
}  // namespace

std::uint64_t stateHash(const vt::World& world) {
    Fnv f;
    f.value(world.time().time);
    f.value(world.time().timeScale);
    for (const vt::Object* r : world.roots()) visit(*r, f);
    // The stored values too: a run that ends in the same scene with other coins did not replay.
    if (const auto* settings = world.findService<vt::Settings>()) visit(settings->values(), f);
    return f.h;
}

}  // namespace frontend
