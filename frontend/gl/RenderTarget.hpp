#pragma once
// An offscreen colour + depth framebuffer for quality levels that draw below the window's
// resolution; it is stretched onto the window afterwards.
#include "frontend/gl/Gl.hpp"

namespace frontend {

class RenderTarget {
public:
    ~RenderTarget();
    // (Re)creates it at that size; false when the driver refuses (then draw to the window).
    bool ensure(int width, int height);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // Stretches it onto the window's framebuffer.
    void blitToWindow(int windowW, int windowH) const;
    int width() const { return w_; }
    int height() const { return h_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace frontend
