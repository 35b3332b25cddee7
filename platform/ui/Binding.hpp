#pragma once
// A UI binding: a named method on a behaviour of a target object, with at most one stored
// argument. Buttons call theirs when pressed, sliders when their value changes. In a scene file:
//   {"target": "/GamePlayController", "method": "PausedClick", "arg": 2, "component": "TruckGamePlay"}
// ("arg" and "component" optional). Load checks the target and the method; a call whose target
// has gone since logs one line and does nothing.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.hpp"

namespace vt {

class Object;

struct Binding {
    Handle<Object> target;
    std::string component;  // type name; empty: the first component that declares the method
    std::string method;
    Arg arg;                // empty: the caller's value (a slider's new value) or nothing

    static Binding to(Object& target, std::string method, Arg arg = {}, std::string component = {});

    // The component a call would reach now, or nullptr.
    Component* receiver() const;
    // Calls the method; `value` stands in for a missing stored argument. False (and one log
    // line) when the target is gone or nothing there declares the method.
    bool invoke(const Arg& value = {}) const;
};

// Calls each binding in order. A handler that edits the list does not disturb this call.
void invokeAll(const std::vector<Binding>& bindings, const Arg& value = {});

// The first live component of `object` (of type `component` when given) declaring `method`.
Component* findMethodReceiver(const Object& object, std::string_view component, std::string_view method);

// An argument turned into the kind a method takes (int <-> float); others pass unchanged.
Arg coerceArg(const Arg& arg, ArgKind kind);

}  // namespace vt
