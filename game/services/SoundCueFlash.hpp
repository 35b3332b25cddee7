#pragma once
// With sound made visible on, a sound that tells the player something shows on the HUD too: the
// countdown beeps and the checkpoint tick flash a frame round the screen's edge. Off, it does
// nothing, so the scenes carry it whatever the preset.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class World;
}

namespace game {

class SoundCueFlash : public vt::Behaviour {
    VT_TYPE(SoundCueFlash)
public:
    vt::Handle<vt::Object> Frame;  // shown while a flash lasts
    float flashSeconds = 0.25f;    // real seconds: slow motion does not stretch it

    void start() override;
    void update() override;

    // Shows the frame for flashSeconds (again from the start, if it was showing).
    void Flash();
    bool flashing() const { return left_ > 0; }

    // Flashes the scene's cue frame, if it has one.
    static void cue(vt::World& world);

private:
    float left_ = 0;
};

}  // namespace game
