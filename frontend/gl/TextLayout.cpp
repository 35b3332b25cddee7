/*
 * Splits text into paragraphs at line breaks, wraps each to the box's width, then places the
 * glyphs line by line from the alignment. Wrapping and placing both add up advances and kerning in
 * the same way, which keeps the measured widths true to what is drawn.
 */
#include "frontend/gl/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

struct Line {
    std::vector<std::uint32_t> cps;
    float width = 0;
};

float measure(FontAtlas& f, const std::vector<std::uint32_t>& cps, int px, bool bold) {
    float w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        w += f.glyph(bold, px, cps[i]).advance;
        if (i + 1 < cps.size()) w += f.kerning(bold, px, cps[i], cps[i + 1]);
    }
    return w;
}

// Wraps one paragraph at spaces; a single word wider than the box stays whole on its line.
void wrap(FontAtlas& f, const std::vector<std::uint32_t>& para, int px, bool bold, float maxWidth,
          std::vector<Line>& out) {
    std::vector<std::uint32_t> line, word;
    // Adds the pending word to the line, or starts a new line with it when it does not fit. An
    // empty word is ignored, so runs of spaces collapse to one and leading ones vanish.
    auto flushWord = [&]() {
        if (word.empty()) return;
        std::vector<std::uint32_t> trial = line;
        if (!trial.empty()) trial.push_back(' ');
        trial.insert(trial.end(), word.begin(), word.end());
        // A maxWidth of 0 or less turns wrapping off, and the half pixel of slack absorbs rounding
        // in the sums.
        if (!line.empty() && maxWidth > 0 && measure(f, trial, px, bold) > maxWidth + 0.5f) {
            out.push_back({line, measure(f, line, px, bold)});
            line = word;
        } else {
            line = std::move(trial);
        }
        word.clear();
    };
    for (std::uint32_t cp : para) {
        if (cp == ' ') flushWord();
        else word.push_back(cp);
    }
    flushWord();
    // Runs even for an empty paragraph, so a blank line keeps its height.
    out.push_back({line, measure(f, line, px, bold)});
}

}  // namespace

TextBlock layoutText(FontAtlas& font, const std::string& text, int px, bool bold, float boxW, float boxH,
                     vt::Text::Alignment align) {
    TextBlock block;
    if (text.empty() || px <= 0 || !font.loaded(bold)) return block;
    std::vector<Line> lines;
    std::vector<std::uint32_t> para;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            wrap(font, para, px, bold, boxW, lines);
            para.clear();
        } else {
            para.push_back(cp == '\t' ? ' ' : cp);
        }
    }
    // The last paragraph has no line break after it. This call also guarantees at least one line,
    // which lines.size() - 1 below relies on.
    wrap(font, para, px, bold, boxW, lines);

    const FontMetrics m = font.metrics(bold, px);
    block.lines = int(lines.size());
    block.height = float(lines.size() - 1) * m.lineHeight + (m.ascent - m.descent);
    for (const Line& l : lines) block.width = std::max(block.width, l.width);

    const int a = int(align);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float top = boxH;          // where the block's ascent line sits
    // y runs up from the box's bottom: a 40 pixel block in a 100 pixel box has its top at 70,
    // leaving 30 above and below.
    if (row == 1) top = (boxH + block.height) * 0.5f;
    else if (row == 2) top = block.height;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = 0;
        if (column == 1) x = (boxW - l.width) * 0.5f;
        else if (column == 2) x = boxW - l.width;
        const float baseline = top - m.ascent - float(li) * m.lineHeight;
        for (std::size_t i = 0; i < l.cps.size(); ++i) {
            const Glyph& g = font.glyph(bold, px, l.cps[i]);
            if (g.drawn) {
                // Whole pixels keep small text crisp.
                const float ox = std::round(x), oy = std::round(baseline);
                block.glyphs.push_back({ox + g.x0, oy + g.y0, ox + g.x1, oy + g.y1, g.u0, g.v0, g.u1, g.v1});
            }
            // The pen keeps its fraction and only the drawn position is rounded, so rounding
            // errors do not add up along a line. Glyphs that draw nothing still advance it.
            x += g.advance;
            if (i + 1 < l.cps.size()) x += font.kerning(bold, px, l.cps[i], l.cps[i + 1]);
        }
    }
    return block;
}

}  // namespace frontend
