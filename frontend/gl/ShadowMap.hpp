#pragma once
// The sun's shadow map: a depth texture drawn from the sun over a square around the part of the
// main view nearest the camera (the quality level's shadow distance), snapped to whole texels
// so shadows do not crawl as the camera moves.
#include "frontend/gl/Gl.hpp"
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
    ~ShadowMap();
    bool ensure(int size);  // (re)creates the map at that size; false when the driver refuses
    void begin() const;     // binds and clears it for the depth pass
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace frontend
