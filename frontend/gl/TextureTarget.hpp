#pragma once
// A framebuffer whose colour lands in a texture that materials can sample: what a camera with a
// target texture draws into (a mirror camera's reflection).
#include "frontend/gl/Gl.hpp"

namespace frontend {

class TextureTarget {
public:
    TextureTarget() = default;
    ~TextureTarget();
    TextureTarget(const TextureTarget&) = delete;
    TextureTarget& operator=(const TextureTarget&) = delete;

    // (Re)creates it at that size; false when the driver refuses.
    bool ensure(int width, int height);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    GLuint texture() const { return color_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace frontend
