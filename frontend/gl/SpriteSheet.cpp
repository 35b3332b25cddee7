/*
 * Copies painted shapes into one atlas on demand and hands out their texture coordinates. cell()
 * turns a name into a shape, remembering the answer, and shapeCell() paints that shape once and
 * sets the dirty flag for whoever uploads the pixels. The cell list keeps its size after
 * construction, so returned references stay valid.
 */
#include "frontend/gl/SpriteSheet.hpp"

#include <cstring>

#include "platform/core/Log.hpp"

namespace frontend {

SpriteSheet::SpriteSheet()
    : pixels_(std::size_t(kSize) * kSize * 4, 0), cells_(std::size_t(SpriteShape::Count)) {
    white_ = shapeCell(SpriteShape::Square);
}

const SpriteCell& SpriteSheet::shapeCell(SpriteShape shape) {
    SpriteCell& c = cells_[std::size_t(shape)];
    // u1 doubles as the painted mark; even the first cell gets (128 - 0.5) / 1024, above 0.
    if (c.u1 > 0) return c;
    const int index = int(shape);
    // Cells fill row by row: index 11 is column 3, row 1, at pixel (384, 128).
    const int cx = (index % kColumns) * kCell, cy = (index / kColumns) * kCell;
    const std::vector<std::uint8_t> px = paintSprite(shape, kCell);
    for (int y = 0; y < kCell; ++y)
        std::memcpy(&pixels_[(std::size_t(cy + y) * kSize + std::size_t(cx)) * 4], &px[std::size_t(y) * kCell * 4],
                    std::size_t(kCell) * 4);
    // Half a texel in, so linear filtering never reads the neighbouring cell.
    const float inset = 0.5f;
    c.u0 = (float(cx) + inset) / kSize;
    c.v0 = (float(cy) + inset) / kSize;
    c.u1 = (float(cx + kCell) - inset) / kSize;
    c.v1 = (float(cy + kCell) - inset) / kSize;
    c.shape = shape;
    dirty_ = true;
    return c;
}

const SpriteCell& SpriteSheet::cell(std::string_view name) {
    if (name.empty()) return shapeCell(SpriteShape::Square);
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) {
        bool known = true;
        const SpriteShape s = shapeForName(name, &known);
        if (!known) vt::Log::info("sprite \"" + std::string(name) + "\" has no drawing of its own: shown as a rounded panel");
        it = byName_.emplace(std::string(name), s).first;
    }
    return shapeCell(it->second);
}

}  // namespace frontend
