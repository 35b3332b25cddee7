/*
 * Finds and calls methods by name on a target object's components, and reads such bindings from
 * scene JSON. Loading and calling share one lookup, findMethodReceiver, so a binding that loads is
 * one that lookup could resolve at that time. The receiver is not stored: each call looks it up
 * again, because components may have come or gone since. The argument is converted to the method's
 * kind just before the call.
 */
#include "platform/ui/Binding.hpp"

#include <cmath>

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/detail/BindingCodec.hpp"

namespace vt {

// Nothing is checked here; a method the target does not declare shows up only when the binding is
// invoked.
Binding Binding::to(Object& target, std::string method, Arg arg, std::string component) {
    Binding b;
    b.target = &target;
    b.method = std::move(method);
    b.arg = std::move(arg);
    b.component = std::move(component);
    return b;
}

// Components are tried in the object's order and the first match wins, so two that declare the
// same method need the component name to tell them apart. One being destroyed is passed over,
// which lets a later one answer.
Component* findMethodReceiver(const Object& object, std::string_view component, std::string_view method) {
    for (Component* c : object.components()) {
        if (c->isDestroying()) continue;
        if (!component.empty() && c->type().name != component) continue;
        if (c->type().method(method)) return c;
    }
    return nullptr;
}

Component* Binding::receiver() const {
    Object* o = target.get();
    return o ? findMethodReceiver(*o, component, method) : nullptr;
}

Arg coerceArg(const Arg& arg, ArgKind kind) {
    if (kind == ArgKind::Int && std::holds_alternative<float>(arg)) {
        float f = std::get<float>(arg);
        // lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; NaN and
        // infinity have no integer and become 0.
        return std::isfinite(f) ? int(std::lround(f)) : 0;
    }
    if (kind == ArgKind::Float && std::holds_alternative<int>(arg)) return float(std::get<int>(arg));
    return arg;
}

bool Binding::invoke(const Arg& value) const {
    Object* o = target.get();
    if (!o) {
        Log::warning("UI binding \"" + method + "\": its target is gone");
        return false;
    }
    // Bindings reach inactive objects too, as the editor's event lists do.
    Component* c = findMethodReceiver(*o, component, method);
    if (!c) {
        Log::warning("UI binding: nothing on " + o->path() + " declares \"" + method + "\"" +
                     (component.empty() ? std::string() : " (component " + component + ")"));
        return false;
    }
    // A stored argument beats the caller's: with arg 2 stored, a slider that passes 0.7 still
    // sends 2.
    const Arg& a = std::holds_alternative<std::monostate>(arg) ? value : arg;
    // The method lookup cannot be null here, since findMethodReceiver returned c only because its
    // type has the method. With no stored argument, 0.7 reaches an integer method as 1.
    return o->world().callMethod(*c, method, coerceArg(a, c->type().method(method)->arg));
}

void invokeAll(const std::vector<Binding>& bindings, const Arg& value) {
    if (bindings.empty()) return;
    // A handler may add to or clear the original vector, which would invalidate iterators into it.
    // The price is that a binding removed by an earlier handler still runs this time.
    const std::vector<Binding> copy = bindings;
    for (const Binding& b : copy) b.invoke(value);
}

// ---- scene files -----------------------------------------------------------------------------

namespace {

const char* kindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "an object path";
    }
    return "?";
}

// An explicit null counts as no stored argument, so the caller's value is used at call time. For a
// method that takes nothing, null is the one value accepted.
bool loadArg(const Json& j, ArgKind kind, Arg& out, FieldContext& ctx, const std::string& method) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    bool ok = false;
    switch (kind) {
        case ArgKind::None: break;
        case ArgKind::Int:
            if (j.is_number()) {
                int v = 0;
                // A refused integer returns at once, so the general message at the end is not
                // added.
                if (!FieldCodec<int>::load(j, v, ctx)) return false;
                out = v;
                ok = true;
            }
            break;
        case ArgKind::Float:
            if (j.is_number()) {
                out = j.get<float>();
                ok = true;
            }
            break;
        case ArgKind::Text:
            if (j.is_string()) {
                out = j.get<std::string>();
                ok = true;
            }
            break;
        case ArgKind::Object:
            if (j.is_string()) {
                Object* o = ctx.resolve(j.get<std::string>());
                if (!o) {
                    ctx.error("binding argument \"" + j.get<std::string>() + "\" resolves to nothing");
                    return false;
                }
                out = Handle<Object>(o);
                ok = true;
            }
            break;
    }
    if (!ok) ctx.error("binding \"" + method + "\" takes " + kindName(kind) + ", not " + j.dump());
    return ok;
}

}  // namespace

bool FieldCodec<Binding>::load(const Json& j, Binding& v, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a binding {\"target\": path, \"method\": name}");
        return false;
    }
    // Unknown keys fail the load, so a misspelt "args" is reported instead of leaving the binding
    // without its argument.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "method" && k != "arg" && k != "component") {
            ctx.error("unknown binding key \"" + k + "\"");
            return false;
        }
    }
    // Returns true for an absent optional key and leaves out as it was. A key that is present must
    // hold a non-empty text, even "component".
    auto text = [&](const char* key, bool required, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) ctx.error(std::string("binding lacks \"") + key + "\"");
            return !required;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            ctx.error(std::string("binding \"") + key + "\" must be a non-empty text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    Binding b;
    std::string path;
    if (!text("target", true, path) || !text("method", true, b.method) || !text("component", false, b.component))
        return false;
    Object* target = ctx.resolve(path);
    if (!target) {
        ctx.error("binding target \"" + path + "\" resolves to nothing");
        return false;
    }
    if (!b.component.empty() && !TypeRegistry::find(b.component)) {
        ctx.error("binding names unknown component type \"" + b.component + "\"");
        return false;
    }
    // The receiver is needed before the argument can be read, because its method says which kind
    // to expect.
    Component* c = findMethodReceiver(*target, b.component, b.method);
    if (!c) {
        ctx.error("nothing on \"" + path + "\"" + (b.component.empty() ? "" : " of type " + b.component) +
                  " declares method \"" + b.method + "\"");
        return false;
    }
    if (auto it = j.find("arg"); it != j.end() && !loadArg(*it, c->type().method(b.method)->arg, b.arg, ctx, b.method))
        return false;
    b.target = target;
    // v is assigned only after every check has passed, so a failed load leaves it unchanged.
    v = std::move(b);
    return true;
}

// The target is not the only object reference: an object argument is a handle too and must follow
// the same table. Other argument kinds have nothing to remap.
void FieldCodec<Binding>::remap(Binding& v, const RemapTable& t) {
    FieldCodec<Handle<Object>>::remap(v.target, t);
    if (auto* h = std::get_if<Handle<Object>>(&v.arg)) FieldCodec<Handle<Object>>::remap(*h, t);
}

// A lone binding object is accepted as a list of one. A failed load leaves v with its old
// contents.
bool FieldCodec<std::vector<Binding>>::load(const Json& j, std::vector<Binding>& v, FieldContext& ctx) {
    if (j.is_object()) {
        Binding b;
        if (!FieldCodec<Binding>::load(j, b, ctx)) return false;
        v = {std::move(b)};
        return true;
    }
    if (!j.is_array()) {
        ctx.error("expected a binding or a list of bindings");
        return false;
    }
    std::vector<Binding> out;
    bool ok = true;
    for (const Json& e : j) {
        Binding b;
        // The load stands left of && so that it runs for later entries after one has failed, and
        // their errors are reported in the same pass.
        ok = FieldCodec<Binding>::load(e, b, ctx) && ok;
        out.push_back(std::move(b));
    }
    if (ok) v = std::move(out);
    return ok;
}

}  // namespace vt
