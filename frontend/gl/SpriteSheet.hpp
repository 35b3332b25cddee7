#pragma once
// The painted sprites in one RGBA atlas: a cell per shape, painted the first time a name asks
// for it. Sprite names map to shapes once and are remembered; a name with no drawing logs one
// line and shows as a rounded panel.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/gl/SpritePainter.hpp"

namespace frontend {

struct SpriteCell {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v down (atlas rows from the top)
    SpriteShape shape = SpriteShape::Square;
};

class SpriteSheet {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 8;
    static constexpr int kSize = kCell * kColumns;

    SpriteSheet();
    // The cell for a sprite name; empty names get the plain white square.
    const SpriteCell& cell(std::string_view spriteName);
    const SpriteCell& shapeCell(SpriteShape shape);
    // A uv inside the white square, for untextured quads sharing the atlas.
    float whiteU() const { return white_.u0 + (white_.u1 - white_.u0) * 0.5f; }
    float whiteV() const { return white_.v0 + (white_.v1 - white_.v0) * 0.5f; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

private:
    std::vector<std::uint8_t> pixels_;
    std::vector<SpriteCell> cells_;  // by shape; u1 == 0 until painted
    std::unordered_map<std::string, SpriteShape> byName_;
    SpriteCell white_;
    bool dirty_ = true;
};

}  // namespace frontend
