#pragma once
// Object layers (an object's layer(), 0..31) and masks over them. Cameras cull by mask, so the
// map camera alone sees map markers. Named layers:
//   0 Default, 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI,
//   8 MapMarker (seen only by the map camera), 9 Vehicle, 10 Ground.
// The rest are unnamed and usable by number.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/render/CodecDecl.hpp"

namespace vt {

namespace layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int MapMarker = 8;
constexpr int Vehicle = 9;
constexpr int Ground = 10;
constexpr int Count = 32;

// "" for an unnamed layer or one out of range.
std::string_view name(int layer);
// -1 when no layer has that name.
int fromName(std::string_view name);
}  // namespace layers

struct LayerMask {
    std::uint32_t bits = 0xffffffffu;

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < layers::Count && (bits >> layer) & 1u;
    }
    static constexpr LayerMask everything() { return {0xffffffffu}; }
    static constexpr LayerMask nothing() { return {0u}; }
    static constexpr LayerMask of(std::initializer_list<int> ls) {
        LayerMask m{0u};
        for (int l : ls)
            if (l >= 0 && l < layers::Count) m.bits |= 1u << l;
        return m;
    }
    constexpr LayerMask without(int layer) const {
        return {layer >= 0 && layer < layers::Count ? bits & ~(1u << layer) : bits};
    }
    constexpr LayerMask with(int layer) const {
        return {layer >= 0 && layer < layers::Count ? bits | (1u << layer) : bits};
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

// Scene files: an integer bit mask (-1 is everything), "Everything", "Nothing", or an array of
// layer names and numbers: ["Default", "MapMarker", 12].
template <>
struct FieldCodec<LayerMask, void> {
    static const char* kind() { return "layer mask"; }
    static bool load(const nlohmann::json& j, LayerMask& v, FieldContext& ctx);
};

}  // namespace vt
