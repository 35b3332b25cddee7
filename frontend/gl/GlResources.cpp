/*
 * Moves meshes and pixel data from memory into GL objects. GpuMesh owns its buffers and must be
 * uploaded before it is bound and drawn, while the texture functions return or take plain names
 * that the caller has to delete. Each of these calls needs the GL context to be current.
 */
#include "frontend/gl/GlResources.hpp"

#include <cstddef>

namespace frontend {

GpuMesh::~GpuMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The objects are created on the first call and refilled on later ones, so a mesh can be uploaded
// again. An empty mesh leaves count_ at 0, and draw() then draws nothing.
void GpuMesh::upload(const MeshData& d) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    // Unbound so that a later element buffer binding does not replace the one recorded in this
    // mesh.
    glBindVertexArray(0);
    count_ = GLsizei(d.indices.size());
}

// Any channel count other than 1 is read as four bytes per pixel. The new texture stays bound on
// the active unit.
GLuint createTexture(int w, int h, int channels, const std::uint8_t* px, bool mipmaps, TextureWrap wrap) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // With the default alignment of 4, single-channel rows 5 pixels wide would be read 8 bytes
    // apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, px);
    const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Nearest mip level, linear within it: trilinear costs llvmpipe dearly for little gain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// px is the start of the whole image, not of the changed rows: from row 100 of a 1024 wide
// single-channel image, reading starts at byte 102400. An empty range, such as a font atlas with
// nothing dirty, returns before any GL call.
void updateTextureRows(GLuint t, int w, int from, int to, int channels, const std::uint8_t* px) {
    if (to <= from) return;
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, w, to - from, channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    px + std::size_t(from) * std::size_t(w) * std::size_t(channels));
}

}  // namespace frontend
