#pragma once
// Draws every visible canvas over the 3D views: images (colour, sprite, fill), texts, and the
// state tints of their controls (pressed, disabled), in the UI system's draw order. Extra
// overlays (house ads) add their quads through the same batch after the canvases.
#include "frontend/gl/FontAtlas.hpp"
#include "frontend/gl/GlResources.hpp"
#include "frontend/gl/ShaderProgram.hpp"
#include "frontend/gl/SpriteSheet.hpp"
#include "frontend/gl/UiBatch.hpp"
#include "platform/ui/Text.hpp"

namespace vt {
class World;
}

namespace frontend {

class UiRenderer {
public:
    ~UiRenderer();
    bool init(SpriteSheet& sprites, GLuint spriteTexture);

    // Builds the batch for the world's canvases on a screen of that size.
    void build(vt::World& world, int width, int height);
    // Text and images in screen pixels, for overlays drawn after the canvases.
    void addText(const std::string& text, const vt::Rect& r, int pixelSize, bool bold, vt::Color c,
                 vt::Text::Alignment a);
    void addImage(const vt::Rect& r, std::string_view sprite, vt::Color c, float cornerPixels);
    // Uploads and draws what was built.
    void draw(int width, int height);

    UiBatch& batch() { return batch_; }
    FontAtlas& font() { return font_; }

private:
    SpriteSheet* sprites_ = nullptr;
    FontAtlas font_;
    UiBatch batch_;
    ShaderProgram program_;
    GLuint spriteTexture_ = 0, fontTexture_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace frontend
