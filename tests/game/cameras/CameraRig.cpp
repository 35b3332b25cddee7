/*
 * Builds a scene with one pedal on a canvas and turns pointer actions into input state followed by
 * world steps, so components have already reacted when a helper returns.
 */
#include "CameraRig.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game::test {

CameraRig::CameraRig() : canvas(world.createObject("Canvas")) {
    auto& c = canvas.addComponent<vt::Canvas>();
    // One canvas unit is one pixel, so the pedal covers 1050 to 1250 by 20 to 180, around
    // kOnPedal.
    c.scaleMode = vt::Canvas::ScaleMode::ConstantPixelSize;
    vt::Object& pedal = world.createObject("Pedal", &canvas);
    auto& rt = pedal.addComponent<vt::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {1050, 20};
    rt.sizeDelta = {200, 160};
    pedal.addComponent<vt::Image>();
    input.setScreenSize(1280, 720);
}

void CameraRig::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

void CameraRig::drag(vt::Vec2 at, vt::Vec2 delta) {
    input.setPointer(at, true);
    input.addMouseDelta(delta.x, delta.y);
    frames();
}

void CameraRig::release() {
    input.setPointer(input.pointerPosition(), false);
    frames();
}

void CameraRig::scroll(float amount) {
    input.addScroll(amount);
    frames();
}

}  // namespace game::test
