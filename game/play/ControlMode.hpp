#pragma once
// The stored "ControlType" text and the vehicle package's mobile control mode, both ways, so the
// controller's start, its pause-panel handlers and the HUD's switch agree on what each means.
#include <string_view>

namespace game::control {

inline constexpr int kButtons = 0;
inline constexpr int kTilt = 1;
inline constexpr int kWheel = 2;

// Any text but "Gyro" and "Dpad" (a hand-edited save among them) means the steering wheel.
inline int modeOf(std::string_view stored) {
    if (stored == "Gyro") return kTilt;
    if (stored == "Dpad") return kButtons;
    return kWheel;
}

inline const char* storedFor(int mode) {
    switch (mode) {
        case kTilt: return "Gyro";
        case kButtons: return "Dpad";
        default: return "Steer";
    }
}

}  // namespace game::control
