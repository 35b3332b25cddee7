/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, rebuilds it only when the
 * requested size changes, and stretches its colour onto the window. ensure has to succeed before
 * bind or blitToWindow, because until then the framebuffer name is 0, which stands for the default
 * framebuffer.
 */
#include "frontend/gl/RenderTarget.hpp"

#include "platform/core/Log.hpp"

namespace frontend {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero names and sizes make a repeated release do nothing and force the next ensure to build
    // afresh.
    fbo_ = color_ = depth_ = 0;
    w_ = h_ = 0;
}

bool RenderTarget::ensure(int w, int h) {
    if (fbo_ && w == w_ && h == h_) return true;
    release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        vt::Log::warning("offscreen framebuffer incomplete: drawing at the window's resolution");
        release();
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

void RenderTarget::blitToWindow(int ww, int wh) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL allows linear filtering only for a colour blit; adding the depth bit would demand
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
