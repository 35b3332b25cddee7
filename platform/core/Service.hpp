#pragma once
// A platform service owned by the world (settings, physics, audio, scenes...). The world calls
// these at fixed points of every frame, services in order of their `phaseOrder`.
namespace vt {

class World;

class Service {
public:
    virtual ~Service() = default;
    virtual int phaseOrder() const { return 0; }
    virtual void beginFrame() {}
    virtual void beforeFixedUpdate(float /*dt*/) {}
    virtual void afterFixedUpdate(float /*dt*/) {}
    virtual void render() {}
    virtual void endOfFrame() {}
};

}  // namespace vt
