#pragma once
// A pad's stick drives the axes, and where there is no motion sensor (a desktop, a page without
// one) the stick, else the arrow keys, stand for tilting the phone. Shared by the window's and the
// page's input feeders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/Input.hpp"

namespace frontend {

// `held`: key name -> sources holding it; `axesSet` remembers that the stick had the axes, so a
// centred stick hands them back to the keyboard once.
inline void feedStickAndTilt(vt::Input& input, float steer, float drive, bool& axesSet,
                             const std::map<std::string, std::uint8_t>& held) {
    if (steer != 0 || drive != 0 || axesSet) {
        input.setAxisRaw("Horizontal", steer);
        input.setAxisRaw("Vertical", drive);
        axesSet = steer != 0 || drive != 0;
    }
    float tilt = steer;
    if (tilt == 0) {
        auto h = [&](const char* k) {
            auto it = held.find(k);
            return it != held.end() && it->second ? 1.0f : 0.0f;
        };
        tilt = std::clamp(h("Right") + h("D") - h("Left") - h("A"), -1.0f, 1.0f);
    }
    input.setTilt({tilt, 0, -std::sqrt(std::max(0.0f, 1 - tilt * tilt))});
}

}  // namespace frontend
