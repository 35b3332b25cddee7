#pragma once
// A press of a panel's "Save replay" button, waiting for the front end: the recording of the run
// lives there, and the world only asks. The front end answers whether the replay was written,
// and only then does the button say so. Lives as long as the world, across scene loads.
#include "game/play/SaveReplayButton.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Service.hpp"

namespace vt {
class World;
}

namespace game {

class ReplayRequest : public vt::Service {
public:
    explicit ReplayRequest(vt::World&) {}
    void ask(SaveReplayButton* from) {
        asked_ = true;
        asker_ = from;
    }
    // True once for each press since the last call.
    bool take() {
        const bool was = asked_;
        asked_ = false;
        return was;
    }
    // Whether the replay asked for was written; the button that asked, if it is still there,
    // shows it.
    void answer(bool saved);

private:
    bool asked_ = false;
    vt::Handle<SaveReplayButton> asker_;
};

}  // namespace game
