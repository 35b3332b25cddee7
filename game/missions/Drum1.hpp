#pragma once
// A prop that drops a barrel at its fixed point in the world every five seconds.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace game {

class Drum1 : public vt::Behaviour {
    VT_TYPE(Drum1)
public:
    vt::Handle<vt::Object> drum;  // the template; a switched-off one is switched on in each copy
    static constexpr vt::Vec3 kDropPoint{-17.59f, 23.73f, -64.91f};

    void start() override;
    void update() override;

private:
    float next_spawn_time = 0;
};

}  // namespace game
