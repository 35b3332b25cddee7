#pragma once
// Builds a component type's declaration. Include only from .cpp files (it brings in the JSON
// library): the class body uses VT_TYPE, its source file VT_DEFINE_TYPE.
#include <memory>
#include <type_traits>

#include "platform/core/Behaviour.hpp"
#include "platform/core/FieldCodec.hpp"

namespace vt {

template <class T>
class TypeDecl {
public:
    using Type = T;
    explicit TypeDecl(TypeInfo& info) : info_(info) {}

    TypeDecl& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    // required: the scene must set it to something that resolves.
    // The member may belong to a base of T (a shared base behaviour).
    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeDecl& field(std::string name, F C::*member, bool required = false) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (requires { FieldCodec<F>::kindName(); }) f.kind = FieldCodec<F>::kindName();
        else f.kind = FieldCodec<F>::kind();
        f.required = required;
        f.load = [member](Component& c, const Json& j, FieldContext& ctx) {
            return FieldCodec<F>::load(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (requires(F& v, const RemapTable& t) { FieldCodec<F>::remap(v, t); }) {
            f.remap = [member](Component& c, const RemapTable& t) {
                FieldCodec<F>::remap(static_cast<T&>(c).*member, t);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // The field declared last takes numbers from `lo` to `hi` only (above `lo` when `aboveLo`),
    // each of them where it is a list or a vector: a mass the physics cannot use is a content
    // error naming the field, not a car that flies off.
    TypeDecl& range(double lo, double hi, bool aboveLo = false) {
        FieldInfo& f = info_.fields.back();
        f.load = [load = std::move(f.load), lo, hi, aboveLo](Component& c, const Json& j, FieldContext& ctx) {
            if (!load(c, j, ctx)) return false;
            if (detail::numbersWithin(j, lo, hi, aboveLo)) return true;
            ctx.error(detail::rangeText(lo, hi, aboveLo));
            return false;
        };
        return *this;
    }
    // The text field declared last names a scene of the build list.
    TypeDecl& sceneName() {
        FieldInfo& f = info_.fields.back();
        f.load = [load = std::move(f.load)](Component& c, const Json& j, FieldContext& ctx) {
            if (!load(c, j, ctx)) return false;
            if (!j.is_string() || ctx.knowsScene(j.get_ref<const std::string&>())) return true;
            ctx.error("no scene \"" + j.get<std::string>() + "\" in the build list");
            return false;
        };
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeDecl& method(std::string name, void (C::*fn)()) {
        add(std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeDecl& method(std::string name, void (C::*fn)(int)) {
        add(std::move(name), ArgKind::Int, [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeDecl& method(std::string name, void (C::*fn)(float)) {
        add(std::move(name), ArgKind::Float, [fn](Component& c, const Arg& a) {
            float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                      : std::holds_alternative<int>(a) ? float(std::get<int>(a)) : 0.0f;
            (static_cast<T&>(c).*fn)(v);
        });
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeDecl& method(std::string name, void (C::*fn)(std::string)) {
        add(std::move(name), ArgKind::Text, [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
        });
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    TypeDecl& method(std::string name, void (C::*fn)(Handle<Object>)) {
        add(std::move(name), ArgKind::Object, [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<Handle<Object>>(a) ? std::get<Handle<Object>>(a)
                                                                                  : Handle<Object>());
        });
        return *this;
    }
    TypeDecl& resetStatics(std::function<void()> fn) {
        info_.resetStatics = std::move(fn);
        return *this;
    }

private:
    void add(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
        // The name is copied into the entry before it is moved into the key. A later declaration
        // under the same name replaces the earlier one, so two overloads cannot share a name.
        MethodInfo m{name, kind, std::move(call)};
        info_.methods[std::move(name)] = std::move(m);
    }
    TypeInfo& info_;
};

namespace detail {
// &T::update has the type of a pointer into the class that declares update. It stays void
// (Behaviour::*)() until T or a base in between overrides the hook, and then the bit is set.
// Overriding update and start gives 1 | 8 = 9; a type not derived from Behaviour gets 0.
template <class T>
constexpr std::uint32_t hookMask() {
    std::uint32_t m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) m |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) m |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) m |= HookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::start), void (Behaviour::*)()>) m |= HookStart;
        if constexpr (!std::is_same_v<decltype(&T::onAfterRender), void (Behaviour::*)()>) m |= HookAfterRender;
    }
    return m;
}

template <class T>
const TypeInfo& buildType(const char* name) {
    static TypeInfo info;
    info.name = name;
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (requires { T::kCollider; }) info.isCollider = T::kCollider;
    info.hooks = hookMask<T>();
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeDecl<T> d(info);
    T::declare(d);
    TypeRegistry::add(&info);
    return info;
}
}  // namespace detail

}  // namespace vt

// A field or named method stored under its member's own name, so the name is written once:
// VT_FIELD(d, NextCheckPoint), VT_FIELD(d, CPH, true) for a required one, VT_METHOD(d, Reset).
#define VT_FIELD(d, member, ...) \
    (d).field(#member, &std::remove_reference_t<decltype(d)>::Type::member __VA_OPT__(, ) __VA_ARGS__)
#define VT_METHOD(d, member) (d).method(#member, &std::remove_reference_t<decltype(d)>::Type::member)

// The static reference makes buildType run once per type. A second run would append every field to
// the same TypeInfo again.
#define VT_DEFINE_TYPE(T)                                                          \
    const ::vt::TypeInfo& T::staticType() {                                        \
        static const ::vt::TypeInfo& info = ::vt::detail::buildType<T>(#T);        \
        return info;                                                               \
    }
