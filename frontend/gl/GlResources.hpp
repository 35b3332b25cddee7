#pragma once
// Small owners of GL objects: a mesh in a vertex array, and texture creation helpers.
#include <cstdint>

#include "frontend/gl/Gl.hpp"
#include "frontend/gl/MeshBuilder.hpp"

namespace frontend {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    void bind() const { glBindVertexArray(vao_); }
    void draw() const { glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr); }
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

enum class TextureWrap { Clamp, Repeat };

// RGBA8 (channels 4) or R8 (channels 1) pixels, rows from the first texel row.
GLuint createTexture(int width, int height, int channels, const std::uint8_t* pixels, bool mipmaps, TextureWrap wrap);
void updateTextureRows(GLuint texture, int width, int rowFrom, int rowTo, int channels, const std::uint8_t* pixels);

}  // namespace frontend
