#pragma once
// The sun's shadow map: a depth texture drawn from the sun over a square around the part of the
// main view nearest the camera (the quality level's shadow distance), snapped to whole texels
// so shadows do not crawl as the camera moves.
#include "frontend/gl/Framebuffer.hpp"
#include "frontend/gl/Mat4.hpp"
#include "platform/core/Math.hpp"

namespace frontend {

struct ShadowFrame {
    Mat4 viewProj;
    vt::Vec3 centre;
    float radius = 0;
};

// The light's view-projection for a camera at `eye` looking along `forward`.
ShadowFrame shadowFrameFor(vt::Vec3 sunDirection, vt::Vec3 eye, vt::Vec3 forward, float distance, int mapSize);

class ShadowMap {
public:
    // (Re)creates the map at that size; false when the driver refuses.
    bool ensure(int size) { return fb_.ensure(size, size); }
    void begin() const;  // binds and clears it for the depth pass
    GLuint texture() const { return fb_.depthTexture(); }
    int size() const { return fb_.width(); }

private:
    Framebuffer fb_{Framebuffer::Colour::None, Framebuffer::Depth::ShadowTexture,
                    "shadow map framebuffer incomplete: drawing without shadows"};
};

}  // namespace frontend
