/*
 * Owns a colour texture, a depth buffer and the framebuffer joining them. ensure() rebuilds all
 * three when the size changes and must succeed before bind() is of use; the GL context has to be
 * current for that and for destruction.
 */
#include "frontend/gl/TextureTarget.hpp"

#include "platform/core/Log.hpp"

namespace frontend {

TextureTarget::~TextureTarget() { release(); }

void TextureTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    w_ = h_ = 0;
}

bool TextureTarget::ensure(int w, int h) {
    // fbo_ is non-zero only after a successful build, so a failed size is tried again on the next
    // call.
    if (fbo_ && w == w_ && h == h_) return true;
    release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so
    // sampling would fail without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, so callers need bind() before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        vt::Log::warning("render texture framebuffer incomplete: the surfaces that sample it go without");
        release();
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

}  // namespace frontend
