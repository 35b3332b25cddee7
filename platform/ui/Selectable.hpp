#pragma once
// Base of the controls the pointer works: buttons, sliders, scrollbars. A control is held from
// the pointer going down on it until that pointer lets go, or while the game holds it.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/Rect.hpp"

namespace vt {

class UiSystem;
class RectTransform;

// The way a slider or scrollbar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// Where a point lies along a rect in that direction, 0..1.
float slideFraction(Vec2 point, const Rect& rect, SlideDirection direction);
// Sets a driven child's anchors to span [from, to] of its parent along the direction.
void driveAnchors(RectTransform& rect, float from, float to, SlideDirection direction);

class Selectable : public Component {
public:
    bool interactable = true;
    // Tints of the control's own image and text by state.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    // Keyboard and pad focus (UiSystem): the main button takes the focus when it comes into
    // view; Escape or the pad's B presses the back button of the screen in view. A control
    // that is not navigable never takes the focus (a driving HUD, where the arrows steer).
    // A guarded control (one that spends or quits) takes the focus only from a direction press
    // meant for it, never by falling in when another focus goes.
    bool mainButton = false;
    bool backButton = false;
    bool navigable = true;
    bool guarded = false;

    // Active, enabled and interactable: the pointer and shortcuts can work it.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held by a pointer or by the game; a control that cannot be worked is never held.
    bool held() const { return (pointerHolds_ > 0 || heldByGame_) && isInteractable(); }
    // The game holds the control (an on-screen brake), until it lets go.
    void setHeld(bool held) { heldByGame_ = held; }
    Color tint() const;

    void onDisable() override { pointerHolds_ = 0; }

protected:
    friend class UiSystem;
    // canvasPoint and rect in the control's canvas units.
    virtual void pointerDown(Vec2 /*canvasPoint*/, const Rect& /*rect*/) {}
    virtual void pointerDrag(Vec2 /*canvasPoint*/, const Rect& /*rect*/) {}
    // over: the pointer let go over this control.
    virtual void pointerUp(bool /*over*/) {}
    virtual bool draggable() const { return false; }

private:
    int pointerHolds_ = 0;
    bool heldByGame_ = false;
};

}  // namespace vt
