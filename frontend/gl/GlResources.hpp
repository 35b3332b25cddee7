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

// EXT_texture_filter_anisotropic's names (core in GL 4.6, an extension in GL 3.3 and WebGL2).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

// The anisotropy every mipmapped texture gets: 1 where the driver offers none.
float maxAnisotropy();

// RGBA8 (channels 4) or R8 (channels 1) pixels, rows from the first texel row. With mipmaps
// the texture samples trilinear and anisotropic; without, linear (targets drawn at their size).
GLuint createTexture(int width, int height, int channels, const std::uint8_t* pixels, bool mipmaps, TextureWrap wrap);
void updateTextureRows(GLuint texture, int width, int rowFrom, int rowTo, int channels, const std::uint8_t* pixels);

}  // namespace frontend
