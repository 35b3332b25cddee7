#pragma once
// The object-collection chain: which target is live at the start, and the counter and timer display
// that appear a second later. Its object's direct children are the targets.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class ObjectsHander : public vt::Behaviour {
    VT_TYPE(ObjectsHander)
public:
    static constexpr double kShowAfter = 1.0;     // seconds
    std::vector<vt::Handle<vt::Object>> Objects;  // only the first starts live
    vt::Handle<vt::Object> ObjectTimer;
    vt::Handle<vt::Object> ObjectTarget;  // the counter panel
    int currentTargetCount = 0;
    int maxTargetCount = 0;
    vt::Handle<vt::Text> TargetText;

    void start() override;
    void InitTargets();
    void UpdateTargetCount();

private:
    void writeCounter();
};

}  // namespace game
