#pragma once
// A photo chain: decides which photo point is live when the level starts and keeps the on-screen
// counter. Its object's direct children are the chain's photo points.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Text;
}

namespace game {

class PhotosHander : public vt::Behaviour {
    VT_TYPE(PhotosHander)
public:
    std::vector<vt::Handle<vt::Object>> Photos;  // visiting order; only the first starts live
    vt::Handle<vt::Object> PhotoTarget;          // the counter panel
    int currentTargetCount = 0;
    int maxTargetCount = 0;
    vt::Handle<vt::Text> TargetText;

    void start() override;

    void UpdateTargetCount();

private:
    void InitTargets();
    void InitPhotos();
    void writeCounter();
};

}  // namespace game
