/*
 * Turns layer numbers into names and back through one table, and reads a LayerMask field from its
 * several JSON spellings.
 */
#include "platform/render/Layers.hpp"

#include <array>

#include "platform/core/FieldCodec.hpp"

namespace vt {

namespace {
// The index is the layer number. Entries past Ground are left empty, which marks those layers as
// unnamed just as the written "" ones do.
constexpr std::array<std::string_view, layers::Count> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "MapMarker", "Vehicle", "Ground",
};
}  // namespace

std::string_view layers::name(int layer) {
    if (layer < 0 || layer >= Count) return "";
    return kNames[std::size_t(layer)];
}

int layers::fromName(std::string_view name) {
    // Without this an empty name would match the first unnamed entry, layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (kNames[std::size_t(i)] == name) return i;
    return -1;
}

bool FieldCodec<LayerMask, void>::load(const Json& j, LayerMask& v, FieldContext& ctx) {
    if (j.is_number_integer()) {
        long long x = j.get<long long>();
        if (x == -1) { v = LayerMask::everything(); return true; }
        if (x >= 0 && x <= 0xffffffffll) { v.bits = std::uint32_t(x); return true; }
        ctx.error("layer mask out of range");
        return false;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Everything") { v = LayerMask::everything(); return true; }
        if (s == "Nothing") { v = LayerMask::nothing(); return true; }
        ctx.error("expected a layer mask: \"Everything\", \"Nothing\", a number or a list of layers");
        return false;
    }
    // A number in the list is a layer number, while a bare number is a bit mask: 8 selects layer
    // 3, [8] selects layer 8. ["Default", "MapMarker", 12] sets bits 0, 8 and 12, giving 4353. The
    // mask is built apart from v, so a bad element leaves v as it was.
    if (j.is_array()) {
        LayerMask m = LayerMask::nothing();
        for (const Json& e : j) {
            int layer = -1;
            if (e.is_number_integer()) {
                long long x = e.get<long long>();
                layer = x >= 0 && x < layers::Count ? int(x) : -1;
            } else if (e.is_string()) {
                layer = layers::fromName(e.get<std::string>());
            }
            if (layer < 0) {
                ctx.error("unknown layer " + e.dump());
                return false;
            }
            m = m.with(layer);
        }
        v = m;
        return true;
    }
    ctx.error("expected a layer mask: \"Everything\", \"Nothing\", a number or a list of layers");
    return false;
}

}  // namespace vt
