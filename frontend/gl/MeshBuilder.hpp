#pragma once
// The primitive meshes, generated on the CPU with normals and uvs, sized as MeshRenderer says.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace frontend {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    void add(vt::Vec3 p, vt::Vec3 n, float u, float v) {
        vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    }
    std::uint32_t next() const { return std::uint32_t(vertices.size()); }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

MeshData buildMesh(vt::MeshKind kind);

MeshData buildBox();
MeshData buildSphere(int slices = 24, int stacks = 16);
MeshData buildCylinder(int slices = 24);
MeshData buildCapsule(int slices = 24, int capStacks = 6);
MeshData buildPlane();
MeshData buildQuad();

}  // namespace frontend
