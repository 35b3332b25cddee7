#pragma once
// How long a desktop frame is given before the next one starts. Without a cap the game's own
// target (600 a second) would spin every core the driver has, so the window is held to the
// display's rate unless the player lifts the cap.
#include <algorithm>

namespace frontend {

// cap: frames a second, 0 for none. targetFps: the game's target, below 1 when it set none.
// vsync: the swap is asked to wait for the display; when the driver honours that the swap paces
// the frame, and a budget a little shorter than the display's period only stops a runaway when
// it does not (software drivers under a virtual display ignore the swap interval).
inline double frameBudget(int targetFps, int cap, bool vsync) {
    int fps = targetFps >= 1 ? targetFps : 0;
    if (cap > 0) fps = fps > 0 ? std::min(fps, cap) : cap;
    if (fps <= 0) return 0;
    const double budget = 1.0 / fps;
    return vsync ? budget * 0.9 : budget;
}

// The cap when the player set none: the display's refresh rate, or 60 when it is not known.
inline int defaultFrameCap(int refreshRate) { return refreshRate > 0 ? refreshRate : 60; }

}  // namespace frontend
