#pragma once
// A platform service owned by the world (settings, physics, audio, scenes...). The world calls
// these at fixed points of every frame, services in the order of their `frameSlot`.
#include <type_traits>

#include "platform/core/FrameSlot.hpp"

namespace vt {

class World;

class Service {
public:
    // A service that overrides any hook below names its own slot; one that only holds state
    // keeps this one.
    static constexpr FrameSlot frameSlot = FrameSlot::idle;

    virtual ~Service() = default;
    virtual void beginFrame() {}
    virtual void beforeFixedUpdate(float /*dt*/) {}
    virtual void afterFixedUpdate(float /*dt*/) {}
    virtual void render() {}
    virtual void endOfFrame() {}
};

namespace detail {
// True when S (or a base below Service) declares one of the frame hooks itself.
template <class S>
constexpr bool declaresFrameHook() {
    return !std::is_same_v<decltype(&S::beginFrame), void (Service::*)()> ||
           !std::is_same_v<decltype(&S::beforeFixedUpdate), void (Service::*)(float)> ||
           !std::is_same_v<decltype(&S::afterFixedUpdate), void (Service::*)(float)> ||
           !std::is_same_v<decltype(&S::render), void (Service::*)()> ||
           !std::is_same_v<decltype(&S::endOfFrame), void (Service::*)()>;
}
}  // namespace detail

}  // namespace vt
