/*
 * Stretches the offscreen colour picture over the window with linear filtering, then leaves the
 * window's framebuffer bound for reading and drawing.
 */
#include "frontend/gl/RenderTarget.hpp"

namespace frontend {

void RenderTarget::blitToWindow(int ww, int wh) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fb_.width(), fb_.height(), 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
