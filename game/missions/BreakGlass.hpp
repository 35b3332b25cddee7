#pragma once
// A glass pane. Told to break (by a glass breaker, or by a press where allowed) it gives way at
// once, and a moment later is replaced by a copy of one of its broken-pane templates, whose
// shards fall under physics and fade before the copy goes.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/MaterialRef.hpp"

namespace game {

class BreakGlass : public vt::Behaviour {
    VT_TYPE(BreakGlass)
public:
    std::vector<vt::Handle<vt::Object>> BrokenGlassGO;  // templates; their children are the shards
    vt::Handle<vt::Object> BrokenGlassInstance;         // the copy made at the break
    bool BreakSound = true;
    vt::Handle<vt::Object> SoundEmitter;
    float SoundEmitterLifetime = 2;
    float ShardsLifetime = 3;  // 0 or less keeps the shards
    float ShardMass = 0.5f;
    vt::MaterialRef ShardMaterial;
    bool BreakByVelocity = true;
    float BreakVelocity = 2;
    bool BreakByImpulse = false;
    float BreakImpulse = 2;
    bool BreakByClick = false;
    float SlowdownCoefficient = 0.6f;
    float time = 0.1f;  // seconds from the decision to the break

    void onPressed() override;
    void BreakIt();

    bool breaking() const { return breaking_; }

private:
    vt::Routine breakAfterWait();
    bool breaking_ = false;
};

}  // namespace game
