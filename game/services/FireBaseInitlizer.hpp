#pragma once
// Starts the app-analytics SDK: asks it to check its dependencies once, at start-up.
#include "platform/core/Behaviour.hpp"

namespace game {

class FireBaseInitlizer : public vt::Behaviour {
    VT_TYPE(FireBaseInitlizer)
public:
    void start() override;
};

}  // namespace game
