#pragma once
// Scene-file kinds for bindings. Include only from .cpp files that declare binding fields.
#include "platform/core/FieldCodec.hpp"
#include "platform/ui/Binding.hpp"

namespace vt {

template <>
struct FieldCodec<Binding> {
    static const char* kind() { return "binding"; }
    static bool load(const Json& j, Binding& v, FieldContext& ctx);
    static void remap(Binding& v, const RemapTable& t);
};

// A list of bindings; a single binding object stands for a list of one.
template <>
struct FieldCodec<std::vector<Binding>> {
    static const char* kind() { return "list of binding"; }
    static bool load(const Json& j, std::vector<Binding>& v, FieldContext& ctx);
    static void remap(std::vector<Binding>& v, const RemapTable& t) {
        for (Binding& b : v) FieldCodec<Binding>::remap(b, t);
    }
};

}  // namespace vt
