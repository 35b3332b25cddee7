/*
 * Gives each supported field type a codec chosen at compile time: load checks a JSON value and
 * stores it, kind names the sort of field, and remap, where there is one, swaps handle ids through
 * a table. A failed load reports through the context and returns false. Handles resolve a path to
 * an object, and from there to a component if the field wants one. Lists and enumerations build on
 * the codec of their element or of int, so they inherit its rules. Plain values hold no references
 * and so have no remap, which the list codec tests for before forwarding.
 */
#pragma once
// How each kind of editor field reads from a scene file, copies and re-points on instantiate.
// Other modules add their kinds (clips, materials, bindings) by specialising FieldCodec.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/TypeInfo.hpp"

namespace vt {

using Json = nlohmann::json;

// The general template is declared but not defined, so using a type without a specialisation fails
// to compile. The second parameter exists for enable_if, which lets one specialisation cover a
// whole family, such as enumerations.
template <class T, class = void>
struct FieldCodec;  // load(json, T&, ctx) -> bool; remap(T&, table); static kind()

namespace detail {
bool loadFloats(const Json& j, float* out, int n, FieldContext& ctx);
// A JSON number that is finite as a float too; false with an error otherwise.
bool finiteFloat(const Json& j, float& out, FieldContext& ctx);
// Every number in `j` (itself, or in its arrays) from lo to hi; above lo when aboveLo.
bool numbersWithin(const Json& j, double lo, double hi, bool aboveLo);
std::string rangeText(double lo, double hi, bool aboveLo);
HandleId remapObjectId(HandleId id, const RemapTable& table);
HandleId remapComponentId(HandleId id, const RemapTable& table);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* kind() { return "bool"; }
    static bool load(const Json& j, bool& v, FieldContext& ctx) {
        if (j.is_boolean()) { v = j.get<bool>(); return true; }
        // Integers work as flags: 0 is false, and 1 or -1 is true. A number written with a
        // fraction, such as 1.0, is refused.
        if (j.is_number_integer()) { v = j.get<long long>() != 0; return true; }
        ctx.error("expected a bool");
        return false;
    }
};

template <>
struct FieldCodec<int> {
    static const char* kind() { return "int"; }
    static bool load(const Json& j, int& v, FieldContext& ctx) {
        if (j.is_number_integer()) {
            long long x = j.get<long long>();
            if (x >= INT32_MIN && x <= INT32_MAX) { v = int(x); return true; }
        }
        // A whole number written as a float is accepted: 3.0 loads as 3, while 3.5 falls through
        // to the error.
        if (j.is_number_float()) {
            double d = j.get<double>();
            // The range test has to come first, because casting a double that long long cannot
            // hold is undefined. The cast drops the fraction, so comparing the result with d shows
            // whether there was one.
            if (d >= INT32_MIN && d <= INT32_MAX && d == double(static_cast<long long>(d))) { v = int(d); return true; }
        }
        ctx.error("expected an integer");
        return false;
    }
};

template <>
struct FieldCodec<float> {
    static const char* kind() { return "float"; }
    static bool load(const Json& j, float& v, FieldContext& ctx) {
        if (j.is_number()) return detail::finiteFloat(j, v, ctx);
        ctx.error("expected a number");
        return false;
    }
};

template <>
struct FieldCodec<double> {
    // Shares its kind with the float codec; the two differ only in what load accepts.
    static const char* kind() { return "float"; }
    static bool load(const Json& j, double& v, FieldContext& ctx) {
        // Stored without the float limit, so 1e308 loads here but is refused for a float field.
        if (j.is_number()) { v = j.get<double>(); return true; }
        ctx.error("expected a number");
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* kind() { return "text"; }
    static bool load(const Json& j, std::string& v, FieldContext& ctx) {
        if (j.is_string()) { v = j.get<std::string>(); return true; }
        ctx.error("expected a text");
        return false;
    }
};

template <>
struct FieldCodec<Vec2> {
    static const char* kind() { return "vec2"; }
    // loadFloats fills the members through the address of x, so x and y must stay adjacent floats
    // in that order; the same goes for x, y and z of Vec3. A refused array may leave the earlier
    // members changed.
    static bool load(const Json& j, Vec2& v, FieldContext& ctx) { return detail::loadFloats(j, &v.x, 2, ctx); }
};
template <>
struct FieldCodec<Vec3> {
    static const char* kind() { return "vec3"; }
    static bool load(const Json& j, Vec3& v, FieldContext& ctx) { return detail::loadFloats(j, &v.x, 3, ctx); }
};
template <>
struct FieldCodec<Color> {
    static constexpr double kMaxColour = 100;  // a component's top: headroom for bright emission
    static const char* kind() { return "color"; }
    static bool load(const Json& j, Color& v, FieldContext& ctx);
};
template <>
struct FieldCodec<Quat> {
    static const char* kind() { return "rotation"; }
    // Euler degrees [x, y, z], or {"quat": [x, y, z, w]}.
    static bool load(const Json& j, Quat& v, FieldContext& ctx);
};

template <>
struct FieldCodec<Handle<Object>> {
    static const char* kind() { return "object"; }
    static bool load(const Json& j, Handle<Object>& v, FieldContext& ctx) {
        // Null is a valid value that clears the reference, unlike a path that resolves to nothing,
        // which is an error and leaves v alone.
        if (j.is_null()) { v = nullptr; return true; }
        if (!j.is_string()) { ctx.error("expected an object path"); return false; }
        Object* o = ctx.resolve(j.get<std::string>());
        if (!o) { ctx.error("reference \"" + j.get<std::string>() + "\" resolves to nothing"); return false; }
        v = o;
        return true;
    }
    // Works on the id alone and never looks the target up, so the target need not be live.
    static void remap(Handle<Object>& v, const RemapTable& t) { v = Handle<Object>::fromId(detail::remapObjectId(v.id(), t)); }
};

// A component reference names its object; the field's type picks the component.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* kind() { return "component"; }
    static bool load(const Json& j, Handle<C>& v, FieldContext& ctx) {
        if (j.is_null()) { v = nullptr; return true; }
        if (!j.is_string()) { ctx.error("expected an object path"); return false; }
        const std::string path = j.get<std::string>();
        Object* o = ctx.resolve(path);
        if (!o) { ctx.error("reference \"" + path + "\" resolves to nothing"); return false; }
        // The first component that is a C, or derives from it, wins. When an object carries two
        // that match, the order of components() decides, and a path cannot name the second.
        for (Component* c : o->components())
            if (auto* t = dynamic_cast<C*>(c)) { v = t; return true; }
        ctx.error("object \"" + path + "\" has no component of the field's type");
        return false;
    }
    // Uses the table's component lookup, not the object one, since the id here belongs to the
    // component and not to the object named in the scene file.
    static void remap(Handle<C>& v, const RemapTable& t) { v = Handle<C>::fromId(detail::remapComponentId(v.id(), t)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Names one level of nesting: a vector of floats gives "list of float", but a vector of such
    // vectors gives "list of list", because the element is asked for kind() and not kindName().
    static std::string kindName() { return std::string("list of ") + FieldCodec<T>::kind(); }
    static const char* kind() { return "list"; }
    static bool load(const Json& j, std::vector<T>& v, FieldContext& ctx) {
        if (!j.is_array()) { ctx.error("expected an array"); return false; }
        // Items are gathered aside and moved into v only if all of them loaded, so a bad element
        // leaves the old list whole.
        std::vector<T> out;
        out.reserve(j.size());
        bool ok = true;
        for (const Json& e : j) {
            T item{};
            // load stands to the left of && so that it still runs after an earlier failure; one
            // pass then reports every bad element instead of only the first.
            ok = FieldCodec<T>::load(e, item, ctx) && ok;
            out.push_back(std::move(item));
        }
        if (ok) v = std::move(out);
        return ok;
    }
    static void remap(std::vector<T>& v, const RemapTable& t) {
        // Lists of plain values compile to an empty body. A list of lists also recurses through
        // here, so handles nested deeper are reached.
        if constexpr (requires(T& x) { FieldCodec<T>::remap(x, t); })
            for (T& x : v) FieldCodec<T>::remap(x, t);
    }
};

// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* kind() { return "int"; }
    static bool load(const Json& j, E& v, FieldContext& ctx) {
        // Goes through the int codec, so 2 and 2.0 both load while an enumerator's name given as
        // text is refused. Reading into x first keeps v unchanged on failure.
        int x = 0;
        if (!FieldCodec<int>::load(j, x, ctx)) return false;
        v = static_cast<E>(x);
        return true;
    }
};

}  // namespace vt
