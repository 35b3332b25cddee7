/*
 * Loads number arrays, colours and rotations from JSON, and looks up new ids when references are
 * re-pointed. A mismatch is reported through the context and returns false. Colours and rotations
 * are then left untouched, whereas loadFloats() writes as it goes and may have filled part of its
 * output.
 */
#include "platform/core/FieldCodec.hpp"

namespace vt::detail {

bool loadFloats(const Json& j, float* out, int n, FieldContext& ctx) {
    if (!j.is_array() || int(j.size()) != n) {
        ctx.error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

HandleId remapObjectId(HandleId id, const RemapTable& table) {
    // An id missing from the table is kept, so a reference to something outside the copied set
    // still points where it did.
    const HandleId* to = table.findObject(id);
    return to ? *to : id;
}

HandleId remapComponentId(HandleId id, const RemapTable& table) {
    const HandleId* to = table.findComponent(id);
    return to ? *to : id;
}

}  // namespace vt::detail

namespace vt {

bool FieldCodec<Color>::load(const Json& j, Color& v, FieldContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Two hex digits become a value from 0 to 1: "80" is 128, and 128 / 255 is about
            // 0.502.
            auto hex = [&](std::size_t i) { return float(std::stoul(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            // std::stoul throws when it finds no number; the empty catch then falls through to the
            // error below.
            try {
                v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
                return true;
            } catch (...) {
            }
        }
        ctx.error("expected a colour \"#rrggbb\" or [r, g, b, a]");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha stays 1 when only three numbers are given.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) { ctx.error("expected a colour"); return false; }
            c[i] = j[i].get<float>();
        }
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
    ctx.error("expected a colour \"#rrggbb\" or [r, g, b, a]");
    return false;
}

bool FieldCodec<Quat>::load(const Json& j, Quat& v, FieldContext& ctx) {
    if (j.is_object() && j.contains("quat")) {
        float q[4];
        if (!detail::loadFloats(j["quat"], q, 4, ctx)) return false;
        // Rotating a vector assumes unit length, so {0, 0, 0, 2} is brought to {0, 0, 0, 1}.
        v = Quat{q[0], q[1], q[2], q[3]}.normalized();
        return true;
    }
    Vec3 e;
    if (!detail::loadFloats(j, &e.x, 3, ctx)) return false;
    v = Quat::euler(e);
    return true;
}

}  // namespace vt
