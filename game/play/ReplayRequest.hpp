#pragma once
// A press of a panel's "Save replay" button, waiting for the front end: the recording of the run
// lives there, and the world only asks; the front end answers whether it was kept. Lives as long
// as the world, across scene loads.
#include <optional>

#include "platform/core/Service.hpp"

namespace vt {
class World;
}

namespace game {

class ReplayRequest : public vt::Service {
public:
    explicit ReplayRequest(vt::World&) {}
    void ask() { asked_ = true; }
    // True once for each press since the last call.
    bool take() {
        const bool was = asked_;
        asked_ = false;
        return was;
    }
    void answer(bool saved) { answer_ = saved; }
    // The front end's last answer, once.
    std::optional<bool> takeAnswer() {
        const std::optional<bool> a = answer_;
        answer_.reset();
        return a;
    }

private:
    bool asked_ = false;
    std::optional<bool> answer_;
};

}  // namespace game
