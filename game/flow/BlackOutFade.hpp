#pragma once
// The black-out's fade: each time the overlay is switched on it shows fully black for
// `holdSeconds`, fades out over `fadeSeconds`, then sends "HideBlackOut" to its own object. While
// it is on, its image takes the pointer, so nothing beneath is pressed through the change.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Image;
}

namespace game {

class BlackOutFade : public vt::Behaviour {
    VT_TYPE(BlackOutFade)
public:
    vt::Handle<vt::Image> image;  // the overlay; its colour is kept, only the alpha changes
    float holdSeconds = 0.15f;
    float fadeSeconds = 0.45f;

    void onEnable() override;
    void update() override;

    float alpha() const;

private:
    void setAlpha(float a);
    float shown_ = 0;  // seconds since it was switched on
};

}  // namespace game
