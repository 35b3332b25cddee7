/*
 * Folds the clock, the time scale and then each object tree, parent before children, into one
 * 64-bit running hash. Replays store the result, so changing what is hashed, or its order, makes
 * earlier recordings disagree.
 */
#include "frontend/headless/StateHash.hpp"

#include <cstring>

#include "platform/core/World.hpp"

namespace frontend {

namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        // Hashes raw bytes, so 0.0 and -0.0 differ; pass only types without padding, whose bytes
        // would be indeterminate.
        bytes(&v, sizeof v);
    }
};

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
}  // namespace

std::uint64_t stateHash(const vt::World& world) {
    Fnv f;
    f.value(world.time().time);
    f.value(world.time().timeScale);
    for (const vt::Object* r : world.roots()) visit(*r, f);
    return f.h;
}

}  // namespace frontend
