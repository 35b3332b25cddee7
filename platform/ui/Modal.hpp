#pragma once
// Marks a dialog. While its object is active, shortcut keys (and the game-pad buttons that send
// them) and pointer presses reach only the controls inside it: a Return meant for the dialog must
// not press the button of the panel beneath. The topmost open dialog wins.
#include "platform/core/Component.hpp"

namespace vt {

class Modal : public Component {
    VT_TYPE(Modal)
};

}  // namespace vt
