#pragma once
// A free-mode coin: removes itself when touched, and pays nothing.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CoinAddController : public vt::Behaviour {
    VT_TYPE(CoinAddController)
public:
    vt::Handle<vt::Object> GameplayController;  // not used

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
