#pragma once
// A mission line that says how far the nearest of its targets is from the player: the criminal
// to catch, the police closing in, the drop-off to reach. Targets destroyed or switched off are
// not counted; with none left the line goes.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class DistanceLine : public vt::Behaviour {
    VT_TYPE(DistanceLine)
public:
    std::vector<vt::Handle<vt::Object>> targets;
    std::string label;               // "CRIMINAL"
    vt::Handle<vt::Object> plate;    // required: shown while there is a distance to tell
    vt::Handle<vt::Text> line;
    vt::Handle<vt::Object> after;    // the line waits until this has gone

    void update() override;

    // "CRIMINAL 85 m", or empty when nothing is measured (no player or no live target).
    std::string lineNow() const;

private:
    mutable vt::Handle<vt::Object> player_;
};

}  // namespace game
