#include "frontend/gl/MeshBuilder.hpp"

#include <cmath>

namespace frontend {

using vt::Vec3;

namespace {

// One flat face spanned by u and v around its centre, facing n = cross(u, v).
void face(MeshData& m, Vec3 centre, Vec3 u, Vec3 v) {
    const Vec3 n = vt::cross(u, v).normalized();
    const std::uint32_t b = m.next();
    m.add(centre - u - v, n, 0, 0);
    m.add(centre + u - v, n, 1, 0);
    m.add(centre + u + v, n, 1, 1);
    m.add(centre - u + v, n, 0, 1);
    m.triangle(b, b + 1, b + 2);
    m.triangle(b, b + 2, b + 3);
}

bool same(const MeshData& m, std::uint32_t i, std::uint32_t j) {
    const MeshVertex &a = m.vertices[i], &b = m.vertices[j];
    return std::fabs(a.px - b.px) + std::fabs(a.py - b.py) + std::fabs(a.pz - b.pz) < 1e-5f;
}

// A ring of vertices from the bottom row to the top row; the quads between rows wind outwards.
void gridTriangles(MeshData& m, std::uint32_t base, int columns, int rows) {
    const int stride = columns + 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = base + std::uint32_t(r * stride + c);
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + std::uint32_t(stride);
            const std::uint32_t e = d + 1;
            // Going round with the angle and up with the row: (a, b, d) faces outwards. At a
            // pole a row shrinks to a point; its slivers are left out.
            if (!same(m, a, b)) m.triangle(a, b, d);
            if (!same(m, d, e)) m.triangle(b, e, d);
        }
}

Vec3 around(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

void disc(MeshData& m, float y, float radius, int slices, bool up) {
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    const std::uint32_t centre = m.next();
    m.add({0, y, 0}, n, 0.5f, 0.5f);
    for (int i = 0; i <= slices; ++i) {
        const float a = 2 * vt::kPi * float(i) / float(slices);
        const Vec3 d = around(a);
        m.add(d * radius + Vec3{0, y, 0}, n, 0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z);
    }
    for (int i = 0; i < slices; ++i) {
        const std::uint32_t a = centre + 1 + std::uint32_t(i);
        if (up) m.triangle(centre, a, a + 1);
        else m.triangle(centre, a + 1, a);
    }
}

}  // namespace

MeshData buildBox() {
    MeshData m;
    const float h = 0.5f;
    face(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});   // +x
    face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});   // -x
    face(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});   // +y
    face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});   // -y
    face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});    // +z
    face(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});  // -z
    return m;
}

MeshData buildSphere(int slices, int stacks) {
    MeshData m;
    for (int r = 0; r <= stacks; ++r) {
        const float lat = -vt::kPi / 2 + vt::kPi * float(r) / float(stacks);
        for (int c = 0; c <= slices; ++c) {
            const float a = 2 * vt::kPi * float(c) / float(slices);
            const Vec3 n = around(a) * std::cos(lat) + Vec3{0, std::sin(lat), 0};
            m.add(n * 0.5f, n, float(c) / float(slices), float(r) / float(stacks));
        }
    }
    gridTriangles(m, 0, slices, stacks);
    return m;
}

MeshData buildCylinder(int slices) {
    MeshData m;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= slices; ++c) {
            const float a = 2 * vt::kPi * float(c) / float(slices);
            const Vec3 n = around(a);
            m.add(n * 0.5f + Vec3{0, r ? 1.0f : -1.0f, 0}, n, float(c) / float(slices), float(r));
        }
    gridTriangles(m, 0, slices, 1);
    disc(m, 1, 0.5f, slices, true);
    disc(m, -1, 0.5f, slices, false);
    return m;
}

MeshData buildCapsule(int slices, int capStacks) {
    // Radius 0.5, height 2: hemispheres centred at y = +-0.5 joined by a straight band.
    MeshData m;
    const int rows = 2 * capStacks + 1;
    for (int r = 0; r <= rows; ++r) {
        float lat;
        float centreY;
        if (r <= capStacks) {
            lat = -vt::kPi / 2 + (vt::kPi / 2) * float(r) / float(capStacks);
            centreY = -0.5f;
        } else {
            lat = (vt::kPi / 2) * float(r - capStacks - 1) / float(capStacks);
            centreY = 0.5f;
        }
        for (int c = 0; c <= slices; ++c) {
            const float a = 2 * vt::kPi * float(c) / float(slices);
            const Vec3 n = around(a) * std::cos(lat) + Vec3{0, std::sin(lat), 0};
            const Vec3 p = n * 0.5f + Vec3{0, centreY, 0};
            m.add(p, n, float(c) / float(slices), (p.y + 1) / 2);
        }
    }
    gridTriangles(m, 0, slices, rows);
    return m;
}

MeshData buildPlane() {
    MeshData m;
    face(m, {0, 0, 0}, {5, 0, 0}, {0, 0, -5});
    // u along x, v along z, as a plane is laid on the ground.
    for (MeshVertex& v : m.vertices) v.v = 1 - v.v;
    return m;
}

MeshData buildQuad() {
    MeshData m;
    face(m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0});
    for (MeshVertex& v : m.vertices) v.u = 1 - v.u;  // u grows to the right as seen from the front
    return m;
}

MeshData buildMesh(vt::MeshKind kind) {
    switch (kind) {
        case vt::MeshKind::Box: return buildBox();
        case vt::MeshKind::Sphere: return buildSphere();
        case vt::MeshKind::Cylinder: return buildCylinder();
        case vt::MeshKind::Capsule: return buildCapsule();
        case vt::MeshKind::Plane: return buildPlane();
        case vt::MeshKind::Quad: return buildQuad();
    }
    return buildBox();
}

}  // namespace frontend
