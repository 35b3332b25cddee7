/*
 * Keeps one program-wide table of component types by name, with a list of reset callbacks, and
 * implements the seedable random generator. resetStatics runs the resets of the types in name
 * order, then the added callbacks in the order they were added. The table stores bare pointers, so
 * a TypeInfo must outlive every lookup.
 */
#include <algorithm>
#include <map>

#include "platform/core/Assert.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeInfo.hpp"

namespace vt {

namespace {
// Built on first call, so registration during static initialisation works in whatever order the
// source files start. The transparent comparator lets find take a string_view without building a
// string.
std::map<std::string, TypeInfo*, std::less<>>& types() {
    static std::map<std::string, TypeInfo*, std::less<>> t;
    return t;
}
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second;
}

// On a duplicate name emplace keeps the first entry and reports false, which trips the assert.
void TypeRegistry::add(TypeInfo* info) {
    // The scene files name types, so a second type of one name would make them ambiguous.
    const bool inserted = types().emplace(info->name, info).second;
    VT_ASSERT(inserted, "two component types share the name \"" + info->name + "\"");
}

void TypeRegistry::forEach(const std::function<void(const TypeInfo&)>& fn) {
    for (auto& [name, info] : types()) fn(*info);
}

void TypeRegistry::addStaticReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

void TypeRegistry::resetStatics() {
    for (auto& [name, info] : types())
        if (info->resetStatics) info->resetStatics();
    for (auto& fn : resets()) fn();
}

// xoshiro256** seeded through splitmix64, so nearby seeds give unrelated streams.
void Random::setSeed(std::uint64_t seed) {
    std::uint64_t z = seed;
    // The mixing is one-to-one and z differs each round, so at most one word becomes zero; an
    // all-zero state would make next() return 0 forever.
    for (auto& s : s_) {
        z += 0x9e3779b97f4a7c15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        s = x ^ (x >> 31);
    }
}

std::uint64_t Random::next() {
    auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, just below 1.
float Random::value() { return float(next() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
    float r = float(next() >> 40) * (1.0f / 16777215.0f);  // inclusive of max
    return min + (max - min) * r;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the span can exceed an int. For range(-2, 3) it is 5, giving -2
    // to 2.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    return int(std::int64_t(min) + std::int64_t(next() % span));
}

}  // namespace vt
