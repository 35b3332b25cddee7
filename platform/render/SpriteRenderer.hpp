#pragma once
// A flat sprite in the world (map markers, signs), a named sprite tinted by a colour. It lies in
// its object's x-y plane facing -z, unless it turns to face the camera.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class SpriteRenderer : public Component {
    VT_TYPE(SpriteRenderer)
public:
    std::string sprite;  // name the front end draws; empty draws a plain quad of `color`
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units before the transform's scale
    int sortingOrder = 0;  // higher draws over lower among sprites
    bool billboard = false;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace vt
