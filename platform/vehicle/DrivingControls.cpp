/*
 * Turns the on-screen buttons, tilt or wheel into held flags and a steer value that callers poll,
 * and keeps the visible widgets in line with the static control mode. Each update first applies a
 * changed mode, then ticks the wheel if it is showing, then refreshes the speed text. The handles
 * come from the scene, from a tag search in awake(), or from create(), which builds the whole
 * layout in code.
 */
#include "platform/vehicle/DrivingControls.hpp"

#include <cmath>
#include <string>

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

namespace {
// First object with the tag at or below `o`, switched on or not.
Object* taggedBelow(Object& o, std::string_view tag) {
    // Depth first: an object is tested before its children, and one child's whole subtree before
    // the next child.
    if (o.compareTag(tag)) return &o;
    for (Object* c : o.children())
        if (Object* f = taggedBelow(*c, tag)) return f;
    return nullptr;
}
bool heldOf(const Handle<Button>& b) { return b && b->held(); }
void show(const Component* c, bool on) {
    if (c) c->object().setActive(on);
}
}  // namespace

// Handles that are already set are kept; the tag search only fills empty ones, and they stay empty
// if no tagged object has the component.
void DrivingControls::awake() {
    if (!nitroButton)
        if (Object* o = taggedBelow(object(), "nosbutton")) nitroButton = o->getComponent<Button>();
    if (!nitroGauge)
        if (Object* o = taggedBelow(object(), "nosred")) nitroGauge = o->getComponent<Image>();
}

bool DrivingControls::gasHeld() const { return heldOf(gasButton); }
bool DrivingControls::brakeHeld() const { return heldOf(brakeButton); }
bool DrivingControls::nitroHeld() const { return heldOf(nitroButton); }

// With tiltSensitivity 2.5, a tilt of 0.2 steers 0.5 and 0.4 or more is full lock. In button mode,
// holding left and right together cancels out to 0. A missing input or wheel steers straight.
float DrivingControls::steer(const Input* input) const {
    switch (VehicleController::mobileControlMode) {
        case 1: return input ? clampv(input->tilt().x * tiltSensitivity, -1.0f, 1.0f) : 0.0f;
        case 2: return steeringWheel ? clampv(steeringWheel->steer(), -1.0f, 1.0f) : 0.0f;
        default: return (heldOf(rightButton) ? 1.0f : 0.0f) - (heldOf(leftButton) ? 1.0f : 0.0f);
    }
}

void DrivingControls::applyMode() {
    const int mode = VehicleController::mobileControlMode;
    // Starts at -1, which no listed mode uses, so the first update applies the mode even if nobody
    // called this before.
    shownMode_ = mode;
    show(leftButton.get(), mode == 0);
    show(rightButton.get(), mode == 0);
    show(steeringWheel.get(), mode == 2);
}

void DrivingControls::update() {
    if (shownMode_ != VehicleController::mobileControlMode) applyMode();
    // The wheel is advanced from here, and a hidden or disabled one is left alone.
    if (SteeringWheel* w = steeringWheel.get(); w && w->isActiveAndEnabled()) w->tick(time().deltaTime());
    showSpeed();
}

void DrivingControls::showSpeed() {
    Text* text = speedText.get();
    if (!text) return;
    VehicleController* car = car_.get();
    // The countdown sits behind the &&, so it runs only while the cached car is unusable. After a
    // search sets it to 15, the next 15 such frames skip the search and the 16th walks the scene
    // again.
    if ((!car || !car->isActiveAndEnabled() || !car->object().compareTag("Player")) && searchIn_-- <= 0) {
        searchIn_ = 15;  // a walk over the scene: not every frame while the driver is on foot
        Object* player = world().findWithTag("Player");
        car = player ? player->getComponent<VehicleController>() : nullptr;
        car_ = car;
    }
    // Whole km/h, rewritten only when it changes: a text re-lays out its glyphs on every change.
    if (car && !car->isActiveAndEnabled()) car = nullptr;
    // The sign is dropped, so reversing at -12.6 shows 13.
    const int kmh = car ? int(std::lround(std::fabs(car->speed))) : 0;
    // shownSpeed_ starts at -1, so the first pass writes the text even for 0.
    if (kmh == shownSpeed_) return;
    shownSpeed_ = kmh;
    text->setText(std::to_string(kmh));
}

Object& DrivingControls::create(World& world) {
    Object& root = world.createObject("RCC_Canves");
    root.setTag("RCC_Canves");
    root.addComponent<Canvas>();
    // The image is added here, so buttons, gauge and wheel all have one; the gauge handle below
    // relies on that.
    auto element = [&](const char* name, Vec2 anchor, Vec2 pos, Vec2 size) -> Object& {
        Object& o = world.createObject(name, &root);
        o.addComponent<RectTransform>().setPointAnchored(anchor, pos, size);
        o.addComponent<Image>();
        return o;
    };
    auto button = [&](const char* name, Vec2 anchor, Vec2 pos, Vec2 size) -> Button& {
        return element(name, anchor, pos, size).addComponent<Button>();
    };
    auto& dc = root.addComponent<DrivingControls>();
    dc.gasButton = &button("Gas", {1, 0}, {-90, 110}, {130, 160});
    dc.brakeButton = &button("Brake", {1, 0}, {-240, 90}, {130, 120});
    dc.leftButton = &button("Left", {0, 0}, {90, 90}, {130, 130});
    dc.rightButton = &button("Right", {0, 0}, {240, 90}, {130, 130});
    Button& nitro = button("Nitro", {1, 0}, {-90, 260}, {110, 110});
    // The same tags that awake() searches for, though the handles are also set directly here.
    nitro.object().setTag("nosbutton");
    dc.nitroButton = &nitro;
    Object& gauge = element("NitroGauge", {1, 0}, {-90, 340}, {180, 24});
    gauge.setTag("nosred");
    dc.nitroGauge = gauge.getComponent<Image>();
    Object& wheel = element("SteeringWheel", {0, 0}, {170, 150}, {240, 240});
    dc.steeringWheel = &wheel.addComponent<SteeringWheel>();
    // Must follow the handle assignments, since it shows or hides the widgets through them.
    // speedText stays unset in this layout, so showSpeed() returns at once.
    dc.applyMode();
    return root;
}

void DrivingControls::declare(TypeDecl<DrivingControls>& d) {
    VT_FIELD(d, gasButton);
    VT_FIELD(d, brakeButton);
    VT_FIELD(d, leftButton);
    VT_FIELD(d, rightButton);
    VT_FIELD(d, nitroButton);
    VT_FIELD(d, nitroGauge);
    VT_FIELD(d, steeringWheel);
    VT_FIELD(d, speedText);
    VT_FIELD(d, tiltSensitivity);
}
VT_DEFINE_TYPE(DrivingControls)

}  // namespace vt
