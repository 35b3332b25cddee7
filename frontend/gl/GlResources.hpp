#pragma once
// Small owners of GL objects: a mesh in a vertex array, and texture creation helpers.
#include <cstddef>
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

    // Also turns on the per-instance attributes (locations 3-9, a model and a normal matrix):
    // point them with pointInstances() before each draw.
    void upload(const MeshData& data);
    void bind() const { glBindVertexArray(vao_); }
    void drawInstanced(GLsizei instances) const {
        glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, instances);
    }
    void draw() const { glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr); }
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

// One instance's attributes: a model matrix (column major) and its normal matrix.
struct InstanceData {
    float model[16];
    float normal[9];
};
constexpr GLuint kInstanceAttribute = 3;  // 3-6 the model's columns, 7-9 the normal matrix's

// Points the bound vertex array's attributes 0-2 (position, normal, uv) at the bound array buffer
// of MeshVertex.
void pointMeshVertices();
// Points the bound vertex array's instance attributes at `offset` bytes into `buffer`.
void pointInstances(GLuint buffer, std::size_t offset);
// The value the instance attributes read where their arrays are off: identity matrices.
void identityInstance();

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
