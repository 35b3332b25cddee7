/*
 * Builds an offscreen target from the attachment kinds fixed at construction and keeps it until
 * another size is asked for. ensure() creates and checks everything, falling back on release()
 * both to drop the old objects and to undo a failed attempt. After building, it leaves the default
 * framebuffer bound, so bind() must follow before drawing into the target.
 */
#include "frontend/gl/Framebuffer.hpp"

#include "platform/core/Log.hpp"

namespace frontend {

namespace {
// Acts on the texture now bound. The default minifying filter reads mipmaps, which these
// single-level textures lack, so without this they could not be sampled.
void clampedLinear() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint renderbuffer(GLenum format, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}
}  // namespace

// The kinds choose the delete call, because textures and renderbuffers have separate names.
// Zeroing the names makes a second call harmless and forces ensure() to build again.
void Framebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) {
        if (colourKind_ == Colour::Texture) glDeleteTextures(1, &colour_);
        else glDeleteRenderbuffers(1, &colour_);
    }
    if (depth_) {
        if (depthKind_ == Depth::ShadowTexture) glDeleteTextures(1, &depth_);
        else glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = colour_ = depth_ = 0;
    w_ = h_ = 0;
}

bool Framebuffer::ensure(int w, int h) {
    // fbo_ stays non-zero only after a successful build, so a refused size is tried, and logged,
    // again at each call.
    if (fbo_ && w == w_ && h == h_) return true;
    release();
    if (colourKind_ == Colour::Renderbuffer) {
        colour_ = renderbuffer(GL_RGBA8, w, h);
    } else if (colourKind_ == Colour::Texture) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        clampedLinear();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    if (depthKind_ == Depth::Renderbuffer) {
        depth_ = renderbuffer(GL_DEPTH_COMPONENT24, w, h);
    } else {
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        // No pixels are passed, but format and type must still be a pair that suits the internal
        // format.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        clampedLinear();
        // Sampling now returns the result of comparing a reference depth with the stored one (1
        // where reference <= stored), not the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (colourKind_ == Colour::Renderbuffer)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    else if (colourKind_ == Colour::Texture)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depthKind_ == Depth::Renderbuffer)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    if (colourKind_ == Colour::None) {
        // Depth alone: nothing to draw or read colour into.
        const GLenum none = GL_NONE;
        // This has to precede the status check: desktop GL can call the framebuffer incomplete
        // while its draw or read buffer names a missing colour attachment.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        vt::Log::warning(incomplete_);
        release();
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

}  // namespace frontend
