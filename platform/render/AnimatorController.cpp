/*
 * Scene JSON becomes a controller here in two passes. The load helpers check the shape of each
 * piece and report errors with its path in the document, such as "transitions[0].when[1]";
 * validate then checks what needs the whole, namely unique names, references and key order. The
 * lookups and TransformClip::sample serve playback afterwards and rely on those checks having
 * passed.
 */
#include "platform/render/AnimatorController.hpp"

#include "platform/core/FieldCodec.hpp"

namespace vt {

// The longest track sets the length. Only the last key of each is read, which is enough because
// keys must be in time order; a clip without keys has length 0.
float TransformClip::length() const {
    float l = 0;
    for (const auto* keys : {&position, &rotation, &scale})
        if (!keys->empty()) l = std::max(l, keys->back().time);
    return l;
}

// Times outside the keys hold the first or last value. Between keys the blend is linear: with y =
// 0 at time 0 and y = 90 at time 1.5, t = 0.5 is a third of the way and gives 30.
Vec3 TransformClip::sample(const std::vector<Vec3Key>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the segment. Two inner keys at the same time make a
        // jump: exactly at that time the earlier one's value is returned, and just after it the
        // later one's.
        if (t <= keys[i].time) {
            const Vec3Key& a = keys[i - 1];
            const Vec3Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    // With ordered keys and an ordinary t the loop has already returned; a NaN t fails every
    // comparison and ends here.
    return keys.back().value;
}

// Returns the first match, or -1. validate depends on the first match to find duplicates.
int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == name) return int(i);
    return -1;
}

// An unknown default name gives -1 rather than falling back to the first state, so that validate
// can report it.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : stateIndex(defaultState);
}

// Stops at the first problem and returns a phrase that callers put after the word "controller".
// The order matters: states are checked before the default state and the transitions that refer to
// them.
std::string AnimatorController::validate() const {
    if (states.empty()) return "has no states";
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        // "Any" is reserved because a transition's from uses it as a wildcard, so a state of that
        // name could not be told apart from it.
        if (s.name.empty() || s.name == AnimatorTransition::kAny) return "state " + std::to_string(i) + " needs a name other than \"Any\"";
        // A lookup that lands on an earlier index means the name is already taken: for "Open" at 0
        // and 2, the check at 2 gets 0 back.
        if (stateIndex(s.name) != int(i)) return "two states are named \"" + s.name + "\"";
        for (const auto* keys : {&s.clip.position, &s.clip.rotation, &s.clip.scale})
            for (std::size_t k = 0; k < keys->size(); ++k)
                if ((*keys)[k].time < 0 || (k > 0 && (*keys)[k].time < (*keys)[k - 1].time))
                    return "state \"" + s.name + "\" has keys out of time order";
    }
    if (defaultStateIndex() < 0) return "default state \"" + defaultState + "\" is not a state";
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameterIndex(parameters[i].first) != int(i)) return "two parameters are named \"" + parameters[i].first + "\"";
    for (const AnimatorTransition& t : transitions) {
        if (t.from != AnimatorTransition::kAny && stateIndex(t.from) < 0)
            return "transition from unknown state \"" + t.from + "\"";
        // "Any" is refused as a target too, since no state can carry that name.
        if (stateIndex(t.to) < 0) return "transition to unknown state \"" + t.to + "\"";
        for (const AnimatorCondition& c : t.conditions)
            if (parameterIndex(c.parameter) < 0) return "condition on unknown parameter \"" + c.parameter + "\"";
    }
    return {};
}

namespace {

// Replaces the contents of out, and may leave it partly filled on failure. An empty array is
// accepted and means the track is not animated.
bool loadKeys(const Json& j, std::vector<Vec3Key>& out, const std::string& where, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.error(where + ": expected an array of [time, [x, y, z]]");
        return false;
    }
    out.clear();
    for (const Json& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.error(where + ": expected an array of [time, [x, y, z]]");
            return false;
        }
        Vec3Key key;
        key.time = k[0].get<float>();
        // Writes three floats starting at x, so Vec3 must keep x, y and z next to each other in
        // that order.
        if (!detail::loadFloats(k[1], &key.value.x, 3, ctx)) return false;
        out.push_back(key);
    }
    return true;
}

// Refusing unknown keys turns a misspelling such as "sped" into an error instead of a silently
// used default. A new key in the format must therefore be added to the caller's list as well.
bool checkKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error(where + ": expected an object");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) {
            ctx.error(where + ": unknown key \"" + it.key() + "\"");
            return false;
        }
    }
    return true;
}

// Only the name is required. Absent keys keep the values AnimatorState starts with: looping, speed
// 1 and empty tracks.
bool loadState(const Json& j, AnimatorState& s, const std::string& where, FieldContext& ctx) {
    if (!checkKeys(j, {"name", "loop", "speed", "position", "rotation", "scale"}, where, ctx)) return false;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) {
        ctx.error(where + ": a state needs a \"name\"");
        return false;
    }
    s.name = name->get<std::string>();
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) { ctx.error(where + ".loop: expected a bool"); return false; }
        s.loop = it->get<bool>();
    }
    if (auto it = j.find("speed"); it != j.end()) {
        if (!it->is_number()) { ctx.error(where + ".speed: expected a number"); return false; }
        s.speed = it->get<float>();
    }
    if (auto it = j.find("position"); it != j.end() && !loadKeys(*it, s.clip.position, where + ".position", ctx)) return false;
    if (auto it = j.find("rotation"); it != j.end() && !loadKeys(*it, s.clip.rotation, where + ".rotation", ctx)) return false;
    if (auto it = j.find("scale"); it != j.end() && !loadKeys(*it, s.clip.scale, where + ".scale", ctx)) return false;
    return true;
}

bool loadCondition(const Json& j, AnimatorCondition& c, const std::string& where, FieldContext& ctx) {
    if (!checkKeys(j, {"parameter", "greater", "less"}, where, ctx)) return false;
    auto p = j.find("parameter");
    auto g = j.find("greater");
    auto l = j.find("less");
    // The last test is true when "greater" and "less" are both missing or both present, so exactly
    // one gets through. That makes it valid to dereference l below whenever g is missing.
    if (p == j.end() || !p->is_string() || (g == j.end()) == (l == j.end())) {
        ctx.error(where + ": expected { \"parameter\": name, \"greater\" or \"less\": number }");
        return false;
    }
    const Json& v = g != j.end() ? *g : *l;
    if (!v.is_number()) {
        ctx.error(where + ": the threshold must be a number");
        return false;
    }
    c.parameter = p->get<std::string>();
    c.op = g != j.end() ? AnimatorCondition::Op::Greater : AnimatorCondition::Op::Less;
    c.threshold = v.get<float>();
    return true;
}

// State and parameter names are only stored here, because whether they exist is for validate to
// decide once everything is read. Without "when", or with an empty array, the transition has no
// conditions and so always holds.
bool loadTransition(const Json& j, AnimatorTransition& t, const std::string& where, FieldContext& ctx) {
    if (!checkKeys(j, {"from", "to", "when"}, where, ctx)) return false;
    auto from = j.find("from");
    auto to = j.find("to");
    if (from == j.end() || !from->is_string() || to == j.end() || !to->is_string()) {
        ctx.error(where + ": a transition needs \"from\" and \"to\" state names");
        return false;
    }
    t.from = from->get<std::string>();
    t.to = to->get<std::string>();
    if (auto w = j.find("when"); w != j.end()) {
        if (!w->is_array()) { ctx.error(where + ".when: expected an array of conditions"); return false; }
        for (std::size_t i = 0; i < w->size(); ++i) {
            AnimatorCondition c;
            if (!loadCondition((*w)[i], c, where + ".when[" + std::to_string(i) + "]", ctx)) return false;
            t.conditions.push_back(std::move(c));
        }
    }
    return true;
}

}  // namespace

bool FieldCodec<AnimatorController, void>::load(const Json& j, AnimatorController& v, FieldContext& ctx) {
    if (!checkKeys(j, {"parameters", "defaultState", "states", "transitions"}, "controller", ctx)) return false;
    // Everything is read into a local controller, so a failure at any step leaves v as it was.
    AnimatorController c;
    if (auto p = j.find("parameters"); p != j.end()) {
        if (!p->is_object()) { ctx.error("parameters: expected { name: number }"); return false; }
        for (auto it = p->begin(); it != p->end(); ++it) {
            if (!it->is_number()) { ctx.error("parameters." + it.key() + ": expected a number"); return false; }
            c.parameters.emplace_back(it.key(), it->get<float>());
        }
    }
    if (auto d = j.find("defaultState"); d != j.end()) {
        if (!d->is_string()) { ctx.error("defaultState: expected a state name"); return false; }
        c.defaultState = d->get<std::string>();
    }
    // The one required key. An empty array passes this test and is refused later by validate.
    auto states = j.find("states");
    if (states == j.end() || !states->is_array()) {
        ctx.error("states: expected an array of states");
        return false;
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
        AnimatorState s;
        if (!loadState((*states)[i], s, "states[" + std::to_string(i) + "]", ctx)) return false;
        c.states.push_back(std::move(s));
    }
    if (auto t = j.find("transitions"); t != j.end()) {
        if (!t->is_array()) { ctx.error("transitions: expected an array"); return false; }
        for (std::size_t i = 0; i < t->size(); ++i) {
            AnimatorTransition tr;
            if (!loadTransition((*t)[i], tr, "transitions[" + std::to_string(i) + "]", ctx)) return false;
            c.transitions.push_back(std::move(tr));
        }
    }
    // Runs after all parts are loaded, since a transition may name any state and a condition any
    // parameter.
    if (std::string problem = c.validate(); !problem.empty()) {
        ctx.error("controller " + problem);
        return false;
    }
    v = std::move(c);
    return true;
}

}  // namespace vt
