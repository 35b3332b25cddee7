#pragma once
// A checkpoint route: decides which checkpoint is live when the level starts and keeps the
// on-screen counter. Its object's direct children are the route's checkpoints.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class CheckPointHander : public vt::Behaviour {
    VT_TYPE(CheckPointHander)
public:
    std::vector<vt::Handle<vt::Object>> CheckPoints;  // route order; only the first starts live
    vt::Handle<vt::Object> CheckPointTarget;           // the counter panel
    int currentTargetCount = 0;
    int maxTargetCount = 0;
    vt::Handle<vt::Text> TargetText;

    void start() override;

    void UpdateTargetCount();

private:
    void writeCounter();
};

}  // namespace game
