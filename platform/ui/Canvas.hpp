#pragma once
// Root of a screen-space UI. Elements are laid out in canvas units on a reference size of
// 1280x720, and the canvas is scaled to the screen. Canvases draw by sort order, then scene
// order; within a canvas, later objects draw on top.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Canvas : public Component {
    VT_TYPE(Canvas)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How the reference size meets a screen of another shape: blend of width and height ratios
    // (match 0 width, 1 height); Expand fits the whole reference on screen (the smaller ratio);
    // Shrink fills the screen with it (the larger ratio).
    enum class ScreenMatch { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatch screenMatch = ScreenMatch::Expand;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // constant pixel size
    int sortOrder = 0;

    // Screen pixels per canvas unit on a screen of that size.
    float scaleFor(int screenWidth, int screenHeight) const;
    Vec2 sizeFor(int screenWidth, int screenHeight) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace vt
