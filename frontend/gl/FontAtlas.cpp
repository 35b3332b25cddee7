/*
 * Turns code points into glyph boxes, advances and atlas pixels. glyph() answers from a cache and
 * calls rasterise() on a miss, which places the bitmap at a pen that moves along rows and widens
 * the dirty row range for the uploader. Running out of room only sets a flag; beginFrame() does
 * the emptying, so uvs handed out earlier in a frame stay valid until the next one.
 */
#include "frontend/gl/FontAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace frontend {

// info keeps pointers into data, so the bytes must live, unmoved, as long as the face is used.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

const char* FontAtlas::regularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontAtlas::boldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

FontAtlas::FontAtlas() : pixels_(std::size_t(kSize) * kSize, 0) {}
// Defaulted here because unique_ptr needs the complete Face to delete it.
FontAtlas::~FontAtlas() = default;

// True only when both files load, though one face is enough to draw text. The empty test comes
// first so that stb never reads from an empty buffer.
bool FontAtlas::load(const std::string& regular, const std::string& bold) {
    bool all = true;
    const std::string* paths[2] = {&regular, &bold};
    for (int i = 0; i < 2; ++i) {
        faces_[i].reset();
        std::ifstream in(*paths[i], std::ios::binary);
        auto face = std::make_unique<Face>();
        if (in) face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (face->data.empty() ||
            !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            vt::Log::error("font " + *paths[i] + " cannot be read: its text is not drawn (install fonts-dejavu-core)");
            all = false;
            continue;
        }
        faces_[i] = std::move(face);
    }
    // A missing bold face falls back to the regular one, and the other way round.
    if (!faces_[1] && faces_[0]) vt::Log::warning("bold text is drawn in the regular face");
    return all;
}

bool FontAtlas::loaded(bool bold) const { return faces_[bold ? 1 : 0] || faces_[bold ? 0 : 1]; }

// With only the regular face loaded, a bold request wants 1, finds it null and gets 0; -1 means no
// face at all.
static int faceIndex(const std::unique_ptr<FontAtlas::Face>* faces, bool bold) {
    const int want = bold ? 1 : 0;
    return faces[want] ? want : (faces[1 - want] ? 1 - want : -1);
}

void FontAtlas::beginFrame() {
    if (!full_) return;
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(0));
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    full_ = false;
    // The whole texture must be uploaded again, or old glyphs would remain in it.
    dirtyFrom_ = 0;
    dirtyTo_ = kSize;
}

// The reference holds until beginFrame() empties the cache, or for a skipped glyph until the next
// skipped one.
const Glyph& FontAtlas::glyph(bool bold, int px, std::uint32_t cp) {
    px = std::clamp(px, 1, 400);
    // Bit 63 is the weight, the bits from 32 up the size and the low 32 the code point: regular
    // 'A' at 26 pixels is 0x1A00000041.
    const std::uint64_t key = (std::uint64_t(bold) << 63) | (std::uint64_t(px) << 32) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g = rasterise(bold, px, cp);
    if (full_ && !g.drawn && g.x1 > g.x0) {
        // No room this frame: do not remember it, so it is drawn once the atlas starts over.
        static Glyph skipped;
        skipped = g;
        return skipped;
    }
    return glyphs_.emplace(key, g).first->second;
}

Glyph FontAtlas::rasterise(bool bold, int px, std::uint32_t cp) {
    Glyph g;
    const int fi = faceIndex(faces_, bold);
    if (fi < 0) return g;
    const stbtt_fontinfo& info = faces_[fi]->info;
    int index = stbtt_FindGlyphIndex(&info, int(cp));
    // Index 0 means the font lacks the character, so the replacement character's glyph is tried.
    if (index == 0 && cp != ' ') index = stbtt_FindGlyphIndex(&info, 0xFFFD);
    const float scale = stbtt_ScaleForPixelHeight(&info, float(px));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    g.advance = float(adv) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // stb's boxes are y down from the baseline.
    g.x0 = float(x0);
    g.x1 = float(x1);
    // The flip swaps the edges: a stb box from -12 to 3 becomes y0 = -3 and y1 = 12.
    g.y0 = float(-y1);
    g.y1 = float(-y0);
    // Spaces leave here with their advance set and take no room.
    if (w <= 0 || h <= 0) return g;
    // One empty texel is kept between glyphs so that filtering does not mix neighbours. With the
    // pen at 1000, a glyph 30 wide needs 1031 and starts a new row.
    if (penX_ + w + 1 > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (w + 2 > kSize || penY_ + h + 1 > kSize) {
        full_ = true;
        return g;
    }
    stbtt_MakeGlyphBitmap(&info, pixels_.data() + std::size_t(penY_) * kSize + std::size_t(penX_), w, h, kSize,
                          scale, scale, index);
    g.u0 = float(penX_) / kSize;
    g.u1 = float(penX_ + w) / kSize;
    g.v0 = float(penY_) / kSize;
    g.v1 = float(penY_ + h) / kSize;
    g.drawn = true;
    dirtyFrom_ = std::min(dirtyFrom_, penY_);
    dirtyTo_ = std::max(dirtyTo_, penY_ + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

float FontAtlas::kerning(bool bold, int px, std::uint32_t a, std::uint32_t b) const {
    const int fi = faceIndex(faces_, bold);
    if (fi < 0) return 0;
    const stbtt_fontinfo& info = faces_[fi]->info;
    return float(stbtt_GetCodepointKernAdvance(&info, int(a), int(b))) * stbtt_ScaleForPixelHeight(&info, float(px));
}

FontMetrics FontAtlas::metrics(bool bold, int px) const {
    FontMetrics m;
    const int fi = faceIndex(faces_, bold);
    if (fi < 0) return m;
    const stbtt_fontinfo& info = faces_[fi]->info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float s = stbtt_ScaleForPixelHeight(&info, float(px));
    m.ascent = float(ascent) * s;
    m.descent = float(descent) * s;
    // descent is negative, so subtracting it adds its depth: 1500, -500 and a gap of 100 give 2100
    // font units.
    m.lineHeight = float(ascent - descent + gap) * s;
    return m;
}

// i must be below the text's size. For the bytes E2 82 AC, cp goes from 2 to 0x82 to 0x20AC and i
// moves by 3.
std::uint32_t nextCodepoint(const std::string& t, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return 0xFFFD; }
    if (i + std::size_t(extra) >= t.size()) { i = t.size(); return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        // i stops on the byte that broke the sequence, so the next call decodes it as a start
        // byte.
        if ((b(i + std::size_t(k)) & 0xC0) != 0x80) { i += std::size_t(k); return 0xFFFD; }
        cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

}  // namespace frontend
