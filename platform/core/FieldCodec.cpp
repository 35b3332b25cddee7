/*
 * Converts JSON values into finite floats, colours and rotations, and does the range tests and
 * handle id lookups the field codecs share. A loader that refuses its input reports why through
 * the context and returns false. Vectors and rotations pass through loadFloats, which hands each
 * element to finiteFloat; colours check their own components because their range is much narrower.
 * Colours and rotations are assembled in locals, so a refused value leaves the field as it was.
 */
#include "platform/core/FieldCodec.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

#include "platform/core/Numbers.hpp"

namespace vt::detail {

// The length must match exactly. Elements are stored as they are read, so a failure at the third
// leaves the first two already overwritten; a caller that must keep its old value passes a scratch
// array.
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
        if (!finiteFloat(j[i], out[i], ctx)) return false;
    }
    return true;
}

// Callers test is_number() first, since get<double>() does not accept a text or null.
bool finiteFloat(const Json& j, float& out, FieldContext& ctx) {
    // 1e308 is a double but infinity as a float: it would poison every sum it enters.
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // both infinities.
    if (!(std::fabs(d) <= double(FLT_MAX))) {
        ctx.error("expected a finite number (a float holds up to 3.4e38)");
        return false;
    }
    out = float(d);
    return true;
}

bool numbersWithin(const Json& j, double lo, double hi, bool aboveLo) {
    if (j.is_array()) return std::all_of(j.begin(), j.end(), [&](const Json& e) { return numbersWithin(e, lo, hi, aboveLo); });
    // Only numbers are judged here; a wrong type passes and is left for the loader to report. An
    // object passes too, so the numbers inside {"quat": [...]} are not looked at.
    if (!j.is_number()) return true;
    const double x = j.get<double>();
    return (aboveLo ? x > lo : x >= lo) && x <= hi;
}

std::string rangeText(double lo, double hi, bool aboveLo) {
    // Whole bounds as a content author writes them: 100000, not 1e+05.
    auto text = [](double x) {
        // The 1e15 limit keeps the cast within long long and sends infinity to numberText. So
        // 100000.0 gives "100000" and 0.5 gives "0.5".
        return x == std::trunc(x) && std::fabs(x) < 1e15 ? std::to_string(static_cast<long long>(x)) : numberText(x);
    };
    // Bounds 0 and 1 read "expected above 0, at most 1" with aboveLo, and "expected from 0 to 1"
    // without.
    return std::string("expected ") + (aboveLo ? "above " : "from ") + text(lo) + (aboveLo ? ", at most " : " to ") +
           text(hi);
}

// An id the table does not list comes back unchanged, so that reference keeps its target.
HandleId remapObjectId(HandleId id, const RemapTable& table) {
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
        // Every digit hex: a reader that stops at the first bad one takes "#1g2g3g" as a colour.
        const bool digits = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(),
                                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && digits) {
            // std::stoul throws on text without digits, so this runs only after the hex check.
            // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1.
            auto hex = [&](std::size_t i) { return float(std::stoul(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            return true;
        }
        ctx.error("expected a colour \"#rrggbb\" or [r, g, b, a]");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones gives a three-element array an alpha of 1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) { ctx.error("expected a colour"); return false; }
            const double x = j[i].get<double>();
            // Room above 1 for a bright emission; nothing below 0.
            if (!(x >= 0 && x <= kMaxColour)) {
                ctx.error("expected colour components from 0 to " + std::to_string(int(kMaxColour)));
                return false;
            }
            c[i] = float(x);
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
        // No length, no direction: normalising it would give NaNs or an arbitrary turn.
        const double length2 = double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3];
        // This compares the squared length, so the limit of 1e-12 stands for a length of 1e-6.
        if (!(length2 > 1e-12)) {
            ctx.error("a rotation quaternion of length 0 turns no way");
            return false;
        }
        v = Quat{q[0], q[1], q[2], q[3]}.normalized();
        return true;
    }
    // An object without "quat" also lands here and gets the error about an array of 3 numbers.
    Vec3 e;
    if (!detail::loadFloats(j, &e.x, 3, ctx)) return false;
    v = Quat::euler(e);
    return true;
}

}  // namespace vt
