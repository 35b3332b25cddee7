#pragma once
// Pressed, the object gives way to its broken version.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Broken : public vt::Behaviour {
    VT_TYPE(Broken)
public:
    vt::Handle<vt::Object> Destruction_Thing;  // template of the broken version

    void onPressed() override;
};

}  // namespace game
