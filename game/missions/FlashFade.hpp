#pragma once
// A flash on screen: each time its object comes on, its image lights up and fades out, so a flash
// object that stays on (a photo camera's, until the camera goes) still reads as one flash.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Image;
}

namespace game {

class FlashFade : public vt::Behaviour {
    VT_TYPE(FlashFade)
public:
    vt::Handle<vt::Image> image;  // empty: the image on this object
    float peak = 0.9f;            // opacity at the flash
    float fadeTime = 0.15f;       // scaled seconds to fade out

    void onEnable() override;
    void update() override;

    float opacity() const;

private:
    void apply();
    float elapsed_ = 0;
};

}  // namespace game
