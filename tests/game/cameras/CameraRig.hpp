#pragma once
// A world for the camera behaviours: the input state, the UI system with one on-screen control
// (a pedal in the bottom right corner) and helpers that press, drag and scroll the pointer.
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace game::test {

constexpr double kFrame = 1.0 / 60;

struct CameraRig {
    vt::World world;
    vt::Input& input = world.service<vt::Input>();
    vt::UiSystem& ui = world.service<vt::UiSystem>();
    vt::Object& canvas;

    // In screen pixels of the 1280x720 screen, origin bottom left.
    static constexpr vt::Vec2 kOnPedal{1150, 100};
    static constexpr vt::Vec2 kOnScene{640, 400};

    CameraRig();

    void frames(int n = 1);
    // One frame with the pointer held at `at`, moved by `delta` (the "Mouse X"/"Mouse Y" axes).
    void drag(vt::Vec2 at, vt::Vec2 delta);
    void release();
    void scroll(float amount);
};

}  // namespace game::test
