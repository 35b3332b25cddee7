#pragma once
// DejaVu Sans (regular and bold) rasterised with stb_truetype on demand, one glyph per font,
// pixel size and code point, packed in rows into a single-channel atlas. The renderer uploads
// the rows that changed. When the atlas is full, glyphs not yet in it are skipped until the
// next frame, which starts over with an empty atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace frontend {

struct Glyph {
    // Pixel box relative to the pen on the baseline, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas uvs, v down
    float advance = 0;
    bool drawn = false;  // false for spaces and glyphs that found no room
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;
    static const char* regularPath();
    static const char* boldPath();

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads both faces; a missing or damaged file logs one line and its text is not drawn.
    bool load(const std::string& regular = regularPath(), const std::string& bold = boldPath());
    bool loaded(bool bold) const;

    const Glyph& glyph(bool bold, int pixelSize, std::uint32_t codepoint);
    float kerning(bool bold, int pixelSize, std::uint32_t a, std::uint32_t b) const;
    FontMetrics metrics(bool bold, int pixelSize) const;

    // Call once a frame before any glyph() call: empties a full atlas.
    void beginFrame();
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows [dirtyFrom, dirtyTo) changed since the last clearDirty(); empty when from >= to.
    int dirtyFrom() const { return dirtyFrom_; }
    int dirtyTo() const { return dirtyTo_; }
    void clearDirty() { dirtyFrom_ = kSize; dirtyTo_ = 0; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    bool full() const { return full_; }

    struct Face;

private:
    Glyph rasterise(bool bold, int pixelSize, std::uint32_t codepoint);

    std::unique_ptr<Face> faces_[2];
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int dirtyFrom_ = kSize, dirtyTo_ = 0;
    bool full_ = false;
};

// Decodes one UTF-8 code point at text[i] and moves i past it; broken bytes read as U+FFFD.
std::uint32_t nextCodepoint(const std::string& text, std::size_t& i);

}  // namespace frontend
