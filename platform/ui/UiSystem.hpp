#pragma once
// Feeds the pointer, touches and shortcut keys to the UI controls each frame, right after the
// input state is latched, and lays out what the front end draws.
//
// Hit-testing goes from the topmost element down. The first element under the point that takes
// the pointer (an image or text with raycastTarget, or a control's own rectangle) decides: if a
// control is on it or above it, an interactable control gets the pointer and a non-interactable
// one lets it through to what lies beneath; anything else (a panel's background) swallows it.
//
// An open dialog (an object with a Modal) takes every press: controls outside it get neither the
// pointer nor their shortcut keys, and a press outside it lands on nothing.
//
// Keyboard and pad focus: one button of the screen in view holds the focus. The candidates are
// the buttons that are active, interactable, navigable, bound to something and in view (the
// pointer would reach them at their centre, so nothing covers them and an open dialog keeps
// the focus inside it). A main button coming into view takes the focus; a focus whose button
// leaves the candidates goes to the main button in view, else to the top-most, left-most one
// that is not guarded (a guarded button is reached only by a direction press).
// Direction presses move it to the nearest candidate that way; Submit presses the focused
// button and Cancel the back button in view. A Submit or Cancel that acted takes the Return or
// Escape key of the same frame with it, so one key press never works two buttons. The pointer
// and touches leave the focus where it is.
//
// The world's owner installs this service at set-up (world.service<UiSystem>()): services are
// not created from inside a frame.
#include <string>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Service.hpp"
#include "platform/ui/Rect.hpp"

namespace vt {

class World;
class Object;
class Input;
class Canvas;
class RectTransform;
class Image;
class Text;
class Selectable;
class Button;

// One drawn element, valid until the world changes.
struct UiElement {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    Rect canvasRect;    // canvas units
    Rect screenRect;    // screen pixels, origin bottom left
    float scale = 1;    // pixels per canvas unit (for font sizes)
    Image* image = nullptr;            // enabled ones only
    Text* text = nullptr;
    Selectable* selectable = nullptr;  // the control on this object
    Selectable* control = nullptr;     // the control on this object or the nearest above it
    Color tint{1, 1, 1, 1};            // the own control's state tint, for its image and text
    // Inside a scroll view: drawn and hit only within this rectangle (canvas units).
    bool clipped = false;
    Rect clip;
};

class UiSystem : public Service {
public:
    explicit UiSystem(World& world);
    static constexpr FrameSlot frameSlot = FrameSlot::ui;  // after the input state, before the game
    void beginFrame() override;

    // A press from a script: down and up at once. False (and one log line) when the button is
    // not active and interactable.
    bool press(Button& button);

    // Whether the pointer (or a touch) is over an element that takes it, or holds a control.
    bool pointerOverUi() const;
    bool isOverUi(Vec2 screenPoint) const;
    // The control the pointer would get at that point, or nullptr.
    Selectable* selectableAt(Vec2 screenPoint) const;

    // The focused button, or nullptr when the screen in view has no candidate.
    Button* focused() const;
    // The focused button's rectangle in screen pixels; false when there is none.
    bool focusRect(Rect& screenRect) const;
    // The candidates as they are now, back to front.
    std::vector<Button*> focusCandidates() const;
    // Re-seats the focus on the screen as it is now (run at the start and end of every frame).
    void refreshFocus();
    void endOfFrame() override { refreshFocus(); }

    // For the front end: enabled canvases on active objects, back to front.
    std::vector<Canvas*> visibleCanvases() const;
    // Every active object of those canvases, back to front, with its rectangles.
    std::vector<UiElement> elements() const;
    Vec2 screenSize() const;
    Vec2 screenToCanvas(const Canvas& canvas, Vec2 screenPoint) const;

    // Canvases report themselves as they are enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Pointer {
        int id = 0;  // -1 the mouse, else a touch id
        Vec2 position;
        Handle<Selectable> target;
    };
    struct Hit {
        Selectable* control = nullptr;
        bool over = false;
    };
    Hit hitTest(Vec2 screenPoint) const;
    // The topmost open dialog's object, or nullptr.
    static const Object* openDialog(const std::vector<UiElement>& list);
    void down(Pointer& p);
    void up(Pointer& p);
    void drag(Pointer& p);
    void feedMouse();
    void feedTouches();
    void feedShortcuts();
    void feedNavigation();
    void moveFocus(int dx, int dy);
    // Keys taken this frame by a Submit or Cancel that acted.
    std::vector<std::string> keysTaken_;
    Handle<Button> focus_;
    std::vector<Handle<Button>> inView_;  // the buttons in view at the last refresh

    World& world_;
    Input& input_;
    std::vector<Handle<Canvas>> canvases_;
    bool mouseDown_ = false;
    Pointer mouse_{-1, {}, {}};
    std::vector<Pointer> touches_;
};

}  // namespace vt
