#pragma once
// A breakable object (a wall, a crate stack): hit hard enough it bursts into its chunks, which
// fly off under physics, and goes some seconds later. The player's car breaks it only where the
// level set its Health to 1; any other body breaks it above `strength`.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class destruction : public vt::Behaviour {
    VT_TYPE(destruction)
public:
    std::vector<vt::Handle<vt::Object>> Chunks;      // switched off until the break
    std::vector<vt::Handle<vt::Object>> HidingObjs;  // shown while intact
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    float strength = 5;  // m/s of relative speed that another body must exceed
    bool DestroyAftertime = true;
    float time = 15;  // seconds from the break to the removal
    vt::Handle<vt::Object> FX;

    void start() override;
    void onCollisionEnter(const vt::Collision& collision) override;

    void Crushing();
    void DestructObject();

    bool broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace game
