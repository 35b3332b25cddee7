#pragma once
// Textured, coloured quads in world space (sprite renderers and particles), written into one
// stream buffer and drawn with the sprite atlas in a single call per flush.
#include <vector>

#include "frontend/gl/Gl.hpp"
#include "platform/core/Math.hpp"

namespace frontend {

struct BillboardVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class BillboardBatch {
public:
    ~BillboardBatch();
    void init();
    // Corners in order: bottom left, bottom right, top right, top left; uv rect with v down.
    void quad(vt::Vec3 bl, vt::Vec3 br, vt::Vec3 tr, vt::Vec3 tl, float u0, float v0, float u1, float v1, vt::Color c);
    std::size_t quads() const { return vertices_.size() / 4; }
    // Draws and empties the batch in one call (false when it was empty); the caller has bound
    // the program and the atlas.
    bool flush();

private:
    std::vector<BillboardVertex> vertices_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCapacity_ = 0;
};

}  // namespace frontend
