#pragma once
// An offscreen colour + depth framebuffer for quality levels that draw below the window's
// resolution; it is stretched onto the window afterwards.
#include "frontend/gl/Framebuffer.hpp"

namespace frontend {

class RenderTarget {
public:
    // (Re)creates it at that size; false when the driver refuses (then draw to the window).
    bool ensure(int width, int height) { return fb_.ensure(width, height); }
    void bind() const { fb_.bind(); }
    // Stretches it onto the window's framebuffer.
    void blitToWindow(int windowW, int windowH) const;
    int width() const { return fb_.width(); }
    int height() const { return fb_.height(); }

private:
    Framebuffer fb_{Framebuffer::Colour::Renderbuffer, Framebuffer::Depth::Renderbuffer,
                    "offscreen framebuffer incomplete: drawing at the window's resolution"};
};

}  // namespace frontend
