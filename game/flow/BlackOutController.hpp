#pragma once
// The black overlay that the menus switch on before a scene change; HideBlackOut() (an editor
// binding, the end of its fade) hides it again.
#include "platform/core/Behaviour.hpp"

namespace game {

class BlackOutController : public vt::Behaviour {
    VT_TYPE(BlackOutController)
public:
    void HideBlackOut();
};

}  // namespace game
