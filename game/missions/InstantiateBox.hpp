#pragma once
// A prop that drops a copy of its box, where the box stands, every five seconds.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class InstantiateBox : public vt::Behaviour {
    VT_TYPE(InstantiateBox)
public:
    vt::Handle<vt::Object> Box;  // the template; a switched-off one is switched on in each copy

    void start() override;
    void update() override;

private:
    float next_spawn_time = 0;
};

}  // namespace game
