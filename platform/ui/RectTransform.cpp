/*
 * Turns anchors, pivot, offset and size into rectangles in canvas units. uiFrameOf climbs from an
 * object to the canvas above it, and place then runs on the way back down, each step taking the
 * parent's frame and giving the object's own. No frame is kept between calls, so each query sees
 * the current anchors, scales and screen size.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"

namespace vt {

UiFrame RectTransform::place(const UiFrame& parent) const {
    const Rect& p = parent.local;
    const Vec2 amin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vec2 amax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    const Vec2 span = amax - amin;
    const Vec2 size = span + sizeDelta;
    // With a parent 200 wide at x 0, both anchors and the pivot at 0.5, offset 10 and sizeDelta
    // 100, the span is 0, the pivot lands at 110 and the rectangle runs from 60 to 160.
    const Vec2 pivotAt{amin.x + span.x * pivot.x + anchoredPosition.x, amin.y + span.y * pivot.y + anchoredPosition.y};
    UiFrame f;
    f.local = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    // Own space maps to the parent's as pivot + (q - pivot) * s.
    const Vec3 s3 = transform().localScale();
    const Vec2 s{s3.x, s3.y};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Keeps the pivot still under scaling: at 110 with scale 2 the offset is -110, so 110 maps to
    // 220 - 110 = 110.
    f.offset = parent.toCanvas({pivotAt.x * (1 - s.x), pivotAt.y * (1 - s.y)});
    return f;
}

Vec2 RectTransform::size() const { return place(UiFrame{}).local.size(); }

Canvas* canvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (Component* c : o->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->enabled() && !canvas->isDestroying())
                return canvas;
    return nullptr;
}

UiFrame uiFrameOf(const Object& object, Vec2 screenSize) {
    for (Component* c : object.components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->enabled() && !canvas->isDestroying()) {
            UiFrame f;
            // Back from pixels to canvas units: 1920 pixels at scale 1.5 make 1280 units.
            f.local.width = screenSize.x / canvas->scaleFor(int(screenSize.x), int(screenSize.y));
            f.local.height = screenSize.y / canvas->scaleFor(int(screenSize.x), int(screenSize.y));
            return f;
        }
    }
    UiFrame parent;
    if (const Object* p = object.parent()) parent = uiFrameOf(*p, screenSize);
    else parent.local = {0, 0, 1280, 720};
    if (const auto* rt = object.getComponent<RectTransform>()) return rt->place(parent);
    return parent;
}

Rect RectTransform::canvasRect() const {
    Vec2 screen{1280, 720};
    if (const Input* in = world().findService<Input>()) screen = {float(in->screenWidth()), float(in->screenHeight())};
    return uiFrameOf(object(), screen).canvasRect();
}

void RectTransform::setPointAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::setStretched(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With the pivot at p the offsets split as position = (left - right) * ... ; solve directly.
    sizeDelta = {-(left + right), -(bottom + top)};
    // Uses the current pivot, so set that first. Left 10 and right 30 with pivot 0.5 give size -40
    // and position -10: in a parent 200 wide the element runs from 10 to 170.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::declare(TypeDecl<RectTransform>& d) {
    VT_FIELD(d, anchorMin);
    VT_FIELD(d, anchorMax);
    VT_FIELD(d, pivot);
    // Screen pixels: a hundred thousand is far past any screen, and still exact in a float.
    VT_FIELD(d, anchoredPosition).range(-100000, 100000);
    VT_FIELD(d, sizeDelta).range(-100000, 100000);
}
VT_DEFINE_TYPE(RectTransform)

}  // namespace vt
