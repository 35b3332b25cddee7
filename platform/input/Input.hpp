#pragma once
// Input state: keys, axes, pointer, touches and tilt. The desktop front end or a headless input
// script writes it before each frame; behaviours, the UI and the vehicles read it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Service.hpp"

namespace vt {

struct Touch {
    int id = 0;
    Vec2 position;  // screen pixels, origin bottom left
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// A press that moves the UI focus or works the focused screen: arrows and Return / Escape on a
// keyboard, the stick, d-pad, A and B on a pad. Fed apart from keys, so a pad's B can be the
// handbrake key while driving and the back press on a screen.
enum class NavPress { Up, Down, Left, Right, Submit, Cancel };

// Sees every feed of the input as it is made, in order (a replay records them).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void key(std::string_view name, bool down) = 0;
    virtual void axisRaw(std::string_view axis, float value) = 0;
    virtual void mouseDelta(float dx, float dy) = 0;
    virtual void scroll(float amount) = 0;
    virtual void pointer(Vec2 screenPosition, bool down) = 0;
    virtual void pointerButton(int button, bool down) = 0;  // 1 right, 2 middle
    virtual void touches(const std::vector<Touch>& touches) = 0;
    virtual void tilt(Vec3 acceleration) = 0;
    virtual void screenSize(int width, int height) = 0;
    virtual void navigation(NavPress press) = 0;
};

class Input : public Service {
public:
    explicit Input(World& world) : world_(world) {}
    static constexpr FrameSlot frameSlot = FrameSlot::input;  // latched before anything reads it

    // Feeding. Key names are SDL's ("Up", "Left Shift", "Space", "Escape", "Return", "A").
    void setKey(std::string_view name, bool down);
    // Sets an axis' raw value directly (an input script, a gamepad stick); 0 hands it back to keys.
    void setAxisRaw(std::string_view axis, float value);
    void addMouseDelta(float dx, float dy);
    void addScroll(float amount);
    // Screen pixels, origin bottom left (as touches), y up.
    void setPointer(Vec2 screenPosition, bool down);
    // Secondary pointer buttons: 1 right, 2 middle (0 is the primary, fed by setPointer).
    void setPointerButton(int button, bool down);
    // Seen from the next frame on. A list fed once stays valid: after the frame that saw it,
    // its ended touches are dropped and the others count as stationary.
    void setTouches(std::vector<Touch> touches);
    void setTilt(Vec3 acceleration);
    void setScreenSize(int width, int height);
    // Seen by the next frame, in the order pressed.
    void pressNavigation(NavPress press);
    // Not owned; nullptr stops the tap.
    void setTap(InputTap* tap) { tap_ = tap; }

    // Reading.
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;  // went down this frame
    bool getKeyUp(std::string_view name) const;
    // "Horizontal", "Vertical" ease towards their target; "Mouse X", "Mouse Y",
    // "Mouse ScrollWheel" are this frame's deltas.
    float getAxis(std::string_view axis) const;
    float getAxisRaw(std::string_view axis) const;
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerDown_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    // By button number, 0 the primary pointer, 1 right, 2 middle.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    bool anyKey() const { return !held_.empty() || pointerDown_; }
    bool anyKeyDown() const { return !downNow_.empty() || pointerPressed_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    Vec3 tilt() const { return tilt_; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // Keys that went down this frame, in the order they were pressed (for UI shortcuts).
    const std::vector<std::string>& keysPressedThisFrame() const { return pressedOrder_; }
    const std::vector<NavPress>& navigationPresses() const { return navNow_; }

    void beginFrame() override;
    void endOfFrame() override;

private:
    float keyTarget(std::string_view axis) const;
    World& world_;
    std::unordered_set<std::string> held_, downNow_, upNow_, downPending_, upPending_;
    std::vector<std::string> pressedOrder_, pressedPending_;
    std::vector<NavPress> navNow_, navPending_;
    std::unordered_map<std::string, float> raw_;     // set directly
    std::unordered_map<std::string, float> eased_;   // keyboard axes
    float mouseX_ = 0, mouseY_ = 0, scroll_ = 0, pendMouseX_ = 0, pendMouseY_ = 0, pendScroll_ = 0;
    Vec2 pointer_;
    bool pointerDown_ = false, pointerPressed_ = false, pointerReleased_ = false;
    bool pendDown_ = false, pendPressed_ = false, pendReleased_ = false;
    struct ButtonState {
        bool down = false, pressed = false, released = false;
        bool pendDown = false, pendPressed = false, pendReleased = false;
    } buttons_[2];  // right, middle
    std::vector<Touch> touches_, pendTouches_;
    Vec3 tilt_{0, 0, -1};
    int screenW_ = 1280, screenH_ = 720;
    InputTap* tap_ = nullptr;
};

}  // namespace vt
