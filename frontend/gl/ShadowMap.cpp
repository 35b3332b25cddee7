/*
 * Fits an orthographic light view around the ground ahead of the camera and owns the depth texture
 * and framebuffer it is drawn into. ensure() must have succeeded before begin(), which binds and
 * clears the map for the casters.
 */
#include "frontend/gl/ShadowMap.hpp"

#include <cmath>

#include "platform/core/Log.hpp"

namespace frontend {

// With a distance of 50 the radius is 30 and the centre lies 20 ahead, reaching from 10 behind the
// eye to 50 in front.
ShadowFrame shadowFrameFor(vt::Vec3 sun, vt::Vec3 eye, vt::Vec3 forward, float distance, int mapSize) {
    ShadowFrame f;
    sun = sun.normalized();
    if (sun.sqrLength() < 0.5f) sun = {0, -1, 0};
    // A square of the shadow distance, most of it ahead of the camera.
    f.radius = distance * 0.6f;
    vt::Vec3 flat{forward.x, 0, forward.z};
    // Looking straight up or down leaves no level direction, so +z stands in.
    flat = flat.sqrLength() > 1e-6f ? flat.normalized() : vt::Vec3{0, 0, 1};
    vt::Vec3 centre = eye + flat * (distance * 0.4f);
    // An up vector parallel to the sun would leave the rotation undefined.
    const vt::Vec3 up = std::fabs(sun.y) > 0.99f ? vt::Vec3{0, 0, 1} : vt::Vec3{0, 1, 0};
    const vt::Quat q = vt::Quat::lookRotation(sun, up);
    // Snap the centre to the map's texel grid, in the light's own axes.
    const float texel = 2 * f.radius / float(mapSize > 0 ? mapSize : 1);
    // Moving in whole texels keeps shadow edges from shimmering as the camera moves; z only shifts
    // depth and stays unsnapped.
    vt::Vec3 local = q.inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = q * local;
    f.centre = centre;
    const float back = f.radius * 3;  // tall casters behind the square still land in the map
    const Mat4 view = Mat4::view(centre - sun * back, q);
    f.viewProj = Mat4::orthographic(f.radius, f.radius, 0.0f, back + f.radius * 2) * view;
    return f;
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::ensure(int size) {
    if (size == size_ && fbo_) return true;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    // Set again only on success, so a failed size is retried at the next call.
    size_ = 0;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs compare mode; it yields 1 where the tested depth is at most the stored
    // one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild leaves framebuffer 0 bound, so the caller must rebind its own target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        vt::Log::warning("shadow map framebuffer incomplete: drawing without shadows");
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        fbo_ = texture_ = 0;
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor box and would leave old depth outside it.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace frontend
