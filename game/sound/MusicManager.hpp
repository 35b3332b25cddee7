#pragma once
// Keeps the menu music playing across the first two scenes of the build list and removes it in
// every other scene.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MusicManager : public vt::Behaviour {
    VT_TYPE(MusicManager)
public:
    static vt::Handle<MusicManager> instance;

    void start() override;
    void update() override;
};

}  // namespace game
