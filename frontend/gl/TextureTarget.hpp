#pragma once
// A framebuffer whose colour lands in a texture that materials can sample: what a camera with a
// target texture draws into (a mirror camera's reflection).
#include "frontend/gl/Framebuffer.hpp"

namespace frontend {

class TextureTarget {
public:
    // (Re)creates it at that size; false when the driver refuses.
    bool ensure(int width, int height) { return fb_.ensure(width, height); }
    void bind() const { fb_.bind(); }
    GLuint texture() const { return fb_.colourTexture(); }
    int width() const { return fb_.width(); }
    int height() const { return fb_.height(); }

private:
    Framebuffer fb_{Framebuffer::Colour::Texture, Framebuffer::Depth::Renderbuffer,
                    "render texture framebuffer incomplete: the surfaces that sample it go without"};
};

}  // namespace frontend
