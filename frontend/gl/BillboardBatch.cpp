/*
 * Gathers quads in CPU memory as four vertices each, then uploads and draws them together as
 * indexed triangles. init() needs a current GL context and must run before the first flush() that
 * has quads to draw, while quad() touches no GL. The vertex array keeps the attribute layout and
 * the index buffer between flushes.
 */
#include "frontend/gl/BillboardBatch.hpp"

#include <cstddef>
#include <cstdint>

namespace frontend {

BillboardBatch::~BillboardBatch() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void BillboardBatch::init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, r)));
    // The vertex array records this binding, so it must be made while vao_ is bound; flush()
    // relies on it when drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

void BillboardBatch::quad(vt::Vec3 bl, vt::Vec3 br, vt::Vec3 tr, vt::Vec3 tl, float u0, float v0, float u1, float v1,
                          vt::Color c) {
    // v runs downwards, so the bottom corners take v1 and the top ones v0.
    vertices_.push_back({bl.x, bl.y, bl.z, u0, v1, c.r, c.g, c.b, c.a});
    vertices_.push_back({br.x, br.y, br.z, u1, v1, c.r, c.g, c.b, c.a});
    vertices_.push_back({tr.x, tr.y, tr.z, u1, v0, c.r, c.g, c.b, c.a});
    vertices_.push_back({tl.x, tl.y, tl.z, u0, v0, c.r, c.g, c.b, c.a});
}

bool BillboardBatch::flush() {
    const std::size_t n = quads();
    if (n == 0) return false;
    glBindVertexArray(vao_);
    // The index pattern is the same for every quad, so it is rebuilt only to grow, at double the
    // need: 10 quads make room for 20 (120 indices), and later flushes up to 20 reuse it.
    if (n > indexCapacity_) {
        std::vector<std::uint32_t> idx;
        indexCapacity_ = n * 2;
        idx.reserve(indexCapacity_ * 6);
        for (std::uint32_t q = 0; q < indexCapacity_; ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(BillboardVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
    return true;
}

}  // namespace frontend
