#pragma once
// The "Save replay" button of the completion and failure panels: a press asks the front end to
// keep the run played so far as a replay, and the caption says what came of it once the front
// end answers: saved, or not.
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
    vt::Handle<vt::Text> caption;  // optional: shows the answer to a press
    std::string savedCaption = "REPLAY SAVED";
    std::string notSavedCaption = "REPLAY NOT SAVED";

    void SaveReplay();
    void update() override;

private:
    bool waiting_ = false;
};

}  // namespace game
