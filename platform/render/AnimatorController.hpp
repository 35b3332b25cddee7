#pragma once
// What an animator plays: float parameters, named states each with a simple transform clip
// (keyframed local position, rotation as Euler degrees, scale; linear between keys), and
// transitions taken when every condition on the parameters holds.
//
// Scene files, the Animator's "controller" field:
//   { "parameters": { "speed": 0 },
//     "defaultState": "Closed",                      // optional: the first state otherwise
//     "states": [
//       { "name": "Closed", "loop": false, "rotation": [[0, [0, 0, 0]]] },
//       { "name": "Open", "loop": false, "speed": 1,
//         "rotation": [[0, [0, 0, 0]], [1.5, [0, 90, 0]]] } ],   // [time, [x, y, z]]
//     "transitions": [
//       { "from": "Closed", "to": "Open", "when": [ { "parameter": "speed", "greater": 0.5 } ] },
//       { "from": "Any", "to": "Closed", "when": [ { "parameter": "speed", "less": 0.5 } ] } ] }
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/CodecDecl.hpp"

namespace vt {

struct Vec3Key {
    float time = 0;
    Vec3 value;
};

struct TransformClip {
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> rotation;  // Euler degrees, blended per angle so a 0..360 key spins
    std::vector<Vec3Key> scale;

    float length() const;
    static Vec3 sample(const std::vector<Vec3Key>& keys, float t);
};

struct AnimatorState {
    std::string name;
    TransformClip clip;
    bool loop = true;
    float speed = 1.0f;
};

struct AnimatorCondition {
    enum class Op { Greater, Less };
    std::string parameter;
    Op op = Op::Greater;
    float threshold = 0;
    bool holds(float v) const { return op == Op::Greater ? v > threshold : v < threshold; }
};

struct AnimatorTransition {
    static constexpr const char* kAny = "Any";
    std::string from;  // a state's name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; none: taken at once
};

struct AnimatorController {
    std::vector<std::pair<std::string, float>> parameters;  // name and starting value
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    int defaultStateIndex() const;
    // Empty when sound; else what is wrong (names that lead nowhere, keys out of order...).
    std::string validate() const;
};

template <>
struct FieldCodec<AnimatorController, void> {
    static const char* kind() { return "animator controller"; }
    static bool load(const nlohmann::json& j, AnimatorController& v, FieldContext& ctx);
};

}  // namespace vt
