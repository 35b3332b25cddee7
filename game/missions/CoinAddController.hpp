#pragma once
// A free-mode coin: pays one coin to the level's counter and removes itself when touched.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CoinAddController : public vt::Behaviour {
    VT_TYPE(CoinAddController)
public:
    vt::Handle<vt::Object> GameplayController;  // carries the gameplay controller; else found by type

    void onTriggerEnter(vt::Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace game
