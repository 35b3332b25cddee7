#include "frontend/gl/ShadowMap.hpp"

#include <cmath>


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

void ShadowMap::begin() const {
    fb_.bind();
    glViewport(0, 0, fb_.width(), fb_.height());
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace frontend
