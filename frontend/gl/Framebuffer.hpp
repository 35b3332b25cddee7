#pragma once
// A framebuffer and what it draws into, made again whenever its size changes. The offscreen
// targets of the renderer (the lowered resolution, a camera's target texture, the shadow map)
// differ only in their attachments.
#include "frontend/gl/Gl.hpp"

namespace frontend {

class Framebuffer {
public:
    enum class Colour { None, Renderbuffer, Texture };
    enum class Depth { Renderbuffer, ShadowTexture };  // a texture sampled by depth comparison

    // `incomplete` is the line logged when the driver refuses it.
    Framebuffer(Colour colour, Depth depth, const char* incomplete)
        : colourKind_(colour), depthKind_(depth), incomplete_(incomplete) {}
    ~Framebuffer() { release(); }
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates it at that size; false when the driver refuses.
    bool ensure(int width, int height);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    GLuint id() const { return fbo_; }
    GLuint colourTexture() const { return colourKind_ == Colour::Texture ? colour_ : 0; }
    GLuint depthTexture() const { return depthKind_ == Depth::ShadowTexture ? depth_ : 0; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    void release();
    Colour colourKind_;
    Depth depthKind_;
    const char* incomplete_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace frontend
