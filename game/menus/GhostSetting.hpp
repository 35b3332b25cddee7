#pragma once
// The GHOST switch under SETTINGS: whether the ghost of the kept fastest run of a level drives
// beside the player on the next attempt. Stored at once and shown by its tick.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class World;
}

namespace game {

class GhostSetting : public vt::Behaviour {
    VT_TYPE(GhostSetting)
public:
    vt::Handle<vt::Object> Tick;

    void start() override;
    void Toggle();

    // On without a settings store. A stored value other than 0 or 1 reads as on, with a log line.
    static bool shown(const vt::World& world);
};

}  // namespace game
