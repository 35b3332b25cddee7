#pragma once
// We ship no image files, so every named sprite is painted here from distance functions: white
// shapes on transparent pixels that the renderer tints with the image's colour. A name picks a
// shape by the words in it ("arrowLeft", "SteeringWheel", "btn_pause"), case ignored.
#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend {

enum class SpriteShape {
    Square, RoundedRect, Circle, Ring, SoftDot, ArrowRight, ArrowLeft, ArrowUp, ArrowDown,
    ChevronRight, ChevronLeft, SteeringWheel, Pedal, Pause, Play, Home, Restart, Close, Star, Coin,
    Lock, Gear, Speaker, Camera, Flame, MapPin, Check, RainDrops, WiperBlade, Wiper, Frost, ArrowPair,
    ViewSwitch, Count
};

const char* shapeName(SpriteShape s);
// known = false when no word of the name matched (a rounded panel stands in).
SpriteShape shapeForName(std::string_view spriteName, bool* known = nullptr);
// Rounded panels stretch by nine slices so their corners stay round; this is the corner's share
// of the painted cell on each side.
constexpr float kRoundedCorner = 0.3f;
// Whether the shape is drawn by nine slices rather than stretched.
inline bool isNineSlice(SpriteShape s) { return s == SpriteShape::RoundedRect; }
// Whether the shape repeats over a large rectangle at about its painted size instead of being
// stretched: drops on a windscreen stay drop-sized on any screen. Its cell wraps at the edges.
inline bool isTiled(SpriteShape s) { return s == SpriteShape::RainDrops; }

// size x size RGBA pixels, rows from the top.
std::vector<std::uint8_t> paintSprite(SpriteShape shape, int size);

}  // namespace frontend
