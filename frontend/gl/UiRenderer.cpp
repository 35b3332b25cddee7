/*
 * Gathers the UI system's elements into one batch and draws it with one shader, two textures and a
 * single draw call. After init has succeeded once, each frame runs build, then any overlay
 * additions, then draw; build empties the batch, so overlays added before it are lost. Text layout
 * and draw share the font atlas, whose changed rows are uploaded just before drawing.
 */
#include "frontend/gl/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/gl/Shaders.hpp"
#include "frontend/gl/TextLayout.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend {

namespace {
// Alpha is multiplied too, so a tint can fade an element as well as colour it.
vt::Color times(vt::Color a, vt::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Yellow reads on every panel colour of the game and against the sky.
constexpr vt::Color kFocusColour{1.0f, 0.86f, 0.1f, 1.0f};
}  // namespace

// The sprite texture is not deleted here because it belongs to the caller. The GL context must
// still be current if init created anything.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

bool UiRenderer::init(SpriteSheet& sprites, GLuint spriteTexture) {
    // Only the pointer is kept, so the sheet must outlive its use here.
    sprites_ = &sprites;
    spriteTexture_ = spriteTexture;
    font_.load();
    if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
    program_.use();
    // glUniform acts on the program in use, so use() comes first. The units must match the ones
    // draw binds: sprites on 0, font on 1.
    glUniform1i(program_.uniform("uSprites"), 0);
    glUniform1i(program_.uniform("uFont"), 1);
    // This uploads the whole atlas, so the dirty range is cleared and draw sends only rows changed
    // later.
    fontTexture_ = createTexture(FontAtlas::kSize, FontAtlas::kSize, 1, font_.pixels().data(), false, TextureWrap::Clamp);
    font_.clearDirty();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, since the vertex array
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Reads four floats from r onwards, so r, g, b and a must stay adjacent and in this order in
    // UiVertex.
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, kind)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::addText(const std::string& text, const vt::Rect& r, int px, bool bold, vt::Color c,
                         vt::Text::Alignment a) {
    // Fully transparent text returns before layout, so it costs no glyph work.
    if (text.empty() || c.a <= 0) return;
    const TextBlock block = layoutText(font_, text, px, bold, r.width, r.height, a);
    for (const PlacedGlyph& g : block.glyphs)
        batch_.quad({r.x + g.x0, r.y + g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1, g.v1}, c, 1);
}

void UiRenderer::addImage(const vt::Rect& r, std::string_view sprite, vt::Color c, float corner) {
    batch_.image(r, sprites_->cell(sprite), c, 1, vt::Image::FillMethod::Horizontal, corner);
}

void UiRenderer::build(vt::World& world, int width, int height) {
    // Cleared before the service lookup, so a world without a UI system leaves an empty batch and
    // not the last frame's.
    batch_.clear();
    font_.beginFrame();
    auto* ui = world.findService<vt::UiSystem>();
    if (!ui) return;
    for (const vt::UiElement& e : ui->elements()) {
        // A control's state shows on everything it holds: its own image and its labels.
        const vt::Color tint = e.control ? e.control->tint() : vt::Color{1, 1, 1, 1};
        // Set or lifted for each element, because the batch remembers the clip and would otherwise
        // cut the next element to it.
        if (e.clipped) batch_.setViewClip(e.clip.scaled(e.scale));
        else batch_.clearViewClip();
        if (e.image) {
            const vt::Color c = times(e.image->color, tint);
            if (c.a > 0)
                batch_.image(e.screenRect, sprites_->cell(e.image->sprite), c, e.image->fillAmount(),
                             e.image->fillMethod, std::min(16.0f * e.scale, 48.0f));
        }
        if (e.text) {
            // Scaled before layout, so glyphs are placed for their final size: 18 at scale 1.5 is
            // laid out at 27 pixels.
            const int px = int(std::lround(float(e.text->fontSize) * e.scale));
            addText(e.text->text(), e.screenRect, px, e.text->bold, times(e.text->color, tint), e.text->alignment);
        }
    }
    // The last element may have been clipped; the focus frame and later overlays must not be cut
    // to its view.
    batch_.clearViewClip();
    // The keyboard and pad focus: a bright frame round the focused button, over the canvases.
    vt::Rect focus;
    if (ui->focusRect(focus)) {
        // Four pixels at 1280x720, scaled by the tighter side and never under three: 1920x1080
        // gives 6, while 640x360 gives 2, raised to 3.
        const float px = std::max(3.0f, std::round(4.0f * std::min(float(width) / 1280.0f, float(height) / 720.0f)));
        batch_.outline(focus, sprites_->cell(""), kFocusColour, px);
    }
}

void UiRenderer::draw(int width, int height) {
    if (batch_.vertices().empty()) return;
    if (font_.dirtyTo() > font_.dirtyFrom()) {
        updateTextureRows(fontTexture_, FontAtlas::kSize, font_.dirtyFrom(), font_.dirtyTo(), 1, font_.pixels().data());
        font_.clearDirty();
    }
    // The UI is flat and ordered by the batch alone, so depth and winding must not reject
    // triangles. These three states stay off afterwards; a later pass that needs them has to
    // enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), float(width), float(height));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& v = batch_.vertices();
    // The store is replaced on every draw, so the vertex count may change freely from frame to
    // frame.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace frontend
