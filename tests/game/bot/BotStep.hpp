#pragma once

// The bot tests step their worlds at the game's fixed 60 frames a second.
inline constexpr double kFrame = 1.0 / 60;
