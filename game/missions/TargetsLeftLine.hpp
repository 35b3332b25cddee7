#pragma once
// A mission line that says how many targets of a chain are still to get: the photos left on the
// photo level, the cargo left on the delivery level. It reads the chain's own count (a
// PhotosHander or an ObjectsHander on `chain`), so the two never disagree.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class TargetsLeftLine : public vt::Behaviour {
    VT_TYPE(TargetsLeftLine)
public:
    vt::Handle<vt::Object> chain;   // required
    std::string label;              // "PHOTOS LEFT"
    vt::Handle<vt::Object> plate;   // required
    vt::Handle<vt::Text> line;
    vt::Handle<vt::Object> after;   // the line waits until this has gone

    void start() override;
    void update() override;

    // "PHOTOS LEFT: 3", or empty once none is left (or the chain is unknown).
    std::string lineNow() const;
};

}  // namespace game
