#pragma once
// The "Save replay" button of the completion and failure panels: a press asks the front end to
// keep the run played so far as a replay, and the caption says what became of it once the front
// end has answered (a front end that keeps no replays leaves it as it was).
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class SaveReplayButton : public vt::Behaviour {
    VT_TYPE(SaveReplayButton)
public:
    vt::Handle<vt::Text> caption;  // optional: shows savedCaption or failedCaption after a press
    std::string savedCaption = "REPLAY SAVED";
    std::string failedCaption = "REPLAY NOT SAVED";

    void SaveReplay();
    // The front end's answer to this button's press.
    void answered(bool saved);
};

}  // namespace game
