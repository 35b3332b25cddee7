#pragma once
// Places a UI text's glyphs in its rectangle: lines broken at '\n' and wrapped at spaces to the
// rectangle's width, aligned as the Text says. Overflowing lines are drawn, not cut (as a
// phone UI's overflow setting does by default for height).
#include <string>
#include <vector>

#include "frontend/gl/FontAtlas.hpp"
#include "platform/ui/Text.hpp"

namespace frontend {

struct PlacedGlyph {
    float x0, y0, x1, y1;  // pixels from the rectangle's bottom left, y up
    float u0, v0, u1, v1;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    float width = 0;   // of the widest line
    float height = 0;  // from the first line's ascent to the last line's descent
};

TextBlock layoutText(FontAtlas& font, const std::string& text, int pixelSize, bool bold, float boxWidth,
                     float boxHeight, vt::Text::Alignment alignment);

}  // namespace frontend
