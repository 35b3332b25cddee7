/*
 * Puts meshes and textures on the GPU and wires vertex attributes for single and instanced draws.
 * GpuMesh::upload() stores the mesh layout in a vertex array but only switches the instance
 * attributes on; pointInstances() must give them a buffer before an instanced draw, and
 * identityInstance() gives constants to vertex arrays that leave them off. The texture functions
 * leave their texture bound on the active unit.
 */
#include "frontend/gl/GlResources.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace frontend {

GpuMesh::~GpuMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// May be called again to replace the mesh: the GL objects are made once and their storage is
// refilled. Both buffers are bound while the vertex array is, so that it records them.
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
    pointMeshVertices();
    // Seven locations, 3 to 9, one per matrix column. Divisor 1 moves them on once per instance
    // instead of once per vertex.
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    count_ = GLsizei(d.indices.size());
}

// Each pointer call captures the array buffer bound at that moment, so the buffer must be bound
// first.
void pointMeshVertices() {
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
}

// An attribute holds at most four floats, so each matrix goes in column by column. An instance is
// 25 floats, 100 bytes: the model's column 2 starts at byte 32 and feeds location 5, the normal
// matrix's column 1 starts at byte 76 and feeds location 8. A batch starting at instance 10 of the
// buffer passes offset 1000.
void pointInstances(GLuint buffer, std::size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = GLsizei(sizeof(InstanceData));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
}

// These constants belong to the context, not to a vertex array. Column c has its 1 in row c, which
// makes the diagonal.
void identityInstance() {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4f(kInstanceAttribute + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                         c == 3 ? 1.f : 0.f);
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttrib3f(kInstanceAttribute + 4 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f);
}

GLuint createTexture(int w, int h, int channels, const std::uint8_t* px, bool mipmaps, TextureWrap wrap) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. At the default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes, skewing the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, px);
    const GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // Trilinear and anisotropic: a fine pattern (the taxi's checker, road stripes) seen far
        // off or at a grazing angle otherwise shimmers as the car moves.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        const float aniso = maxAnisotropy();
        if (aniso > 1) glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, aniso);
        // Must follow the upload of level 0, from which the smaller levels are computed.
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

// The first call needs a current context. A negative cache means not yet asked; it becomes 1
// before the search, so a driver without the extension keeps 1. A driver maximum of 16 gives 4,
// and one of 2 gives 2.
float maxAnisotropy() {
    // Asked once per context; the game keeps one context for its life.
    static float cached = -1;
    if (cached >= 0) return cached;
    cached = 1;
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        // glGetStringi returns null on an error, and a std::string cannot be built from null.
        if (!e) continue;
        const std::string name = e;
        if (name == "GL_EXT_texture_filter_anisotropic" || name == "GL_ARB_texture_filter_anisotropic" ||
            name == "EXT_texture_filter_anisotropic") {
            GLfloat most = 1;
            glGetFloatv(kMaxTextureMaxAnisotropy, &most);
            // 4x: the road and the car bodies seen at a grazing angle sharpen, at far less cost
            // than 16x on a software rasteriser (llvmpipe), where every extra sample shows.
            cached = std::clamp(most, 1.0f, 4.0f);
            break;
        }
    }
    return cached;
}

// Replaces rows from `from` up to but not including `to`. px is the start of the whole image, not
// of the changed rows: with w 1024, one channel and from 10, reading starts 10240 bytes in. An
// empty or reversed range does nothing.
void updateTextureRows(GLuint t, int w, int from, int to, int channels, const std::uint8_t* px) {
    if (to <= from) return;
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, w, to - from, channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    px + std::size_t(from) * std::size_t(w) * std::size_t(channels));
}

}  // namespace frontend
