/*
 * Merges still meshes into shared vertex buffers and keeps those buffers matched to what the scene
 * draws. Each update compares the frame's draws with the record kept per renderer handle, marks
 * batches that gained or lost members as dirty, and rebuilds those once at the end. Rebuilding
 * transforms the members' geometry on the CPU, then uploads it. Records refer to batches by
 * position in the batch list, so batches are emptied but not removed from it until everything is
 * cleared. Updating has to come before asking whether a draw is covered, since that answer holds
 * for the current frame only.
 */
#include "frontend/gl/StaticBatches.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/gl/GlResources.hpp"
#include "frontend/gl/Mat4.hpp"
#include "platform/core/Object.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace frontend {

namespace {

// Asked once, when a renderer is first seen; a later switch of the body's kinematic flag is not
// noticed here.
bool underMovingBody(const vt::MeshRenderer& r) {
    const vt::Rigidbody* body = r.object().getComponentInParent<vt::Rigidbody>();
    return body && !body->isKinematic;
}

// Pose is left out because update compares it separately, through the transform's version number.
bool sameLook(const vt::MeshDraw& a, const vt::MeshDraw& b) {
    return a.mesh == b.mesh && a.material == b.material && a.layer == b.layer && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows;
}

// Distance from the mesh's origin to the corner of its scaled half-box, so no rotation needs to be
// considered. Half extents of 0.5 with scale (2, 1, 4) give (1, 0.5, 2) and a radius of about
// 2.29.
float boundingRadius(const vt::MeshDraw& d) {
    const vt::Vec3 h = vt::meshHalfExtents(d.mesh);
    return vt::scale(h, {std::fabs(d.scale.x), std::fabs(d.scale.y), std::fabs(d.scale.z)}).length();
}

}  // namespace

MeshData mergeMeshes(const std::vector<const vt::MeshDraw*>& draws, const std::vector<MeshData>& kinds) {
    MeshData out;
    std::size_t vertices = 0, indices = 0;
    for (const vt::MeshDraw* d : draws) {
        vertices += kinds[std::size_t(d->mesh)].vertices.size();
        indices += kinds[std::size_t(d->mesh)].indices.size();
    }
    out.vertices.reserve(vertices);
    out.indices.reserve(indices);
    float n[9];
    for (const vt::MeshDraw* d : draws) {
        const MeshData& src = kinds[std::size_t(d->mesh)];
        const Mat4 model = Mat4::trs(d->position, d->rotation, d->scale);
        normalMatrix(model, n);
        // Taken before this mesh's vertices are added: after a first mesh of 24 vertices the base
        // is 24, and the second mesh's index 5 becomes 29.
        const std::uint32_t base = out.next();
        for (const MeshVertex& v : src.vertices) {
            const vt::Vec3 p = model.transformPoint({v.px, v.py, v.pz});
            // The same sums the shader does with the normal matrix (column major).
            const vt::Vec3 nn{n[0] * v.nx + n[3] * v.ny + n[6] * v.nz, n[1] * v.nx + n[4] * v.ny + n[7] * v.nz,
                              n[2] * v.nx + n[5] * v.ny + n[8] * v.nz};
            out.add(p, nn, v.u, v.v);
        }
        // A mirroring scale turns the winding over; turned back here, every triangle of the batch
        // faces the way the renderer's one front-face setting expects.
        const bool mirrored = model.determinant3() < 0;
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            const std::uint32_t a = base + src.indices[i], b = base + src.indices[i + 1], c = base + src.indices[i + 2];
            // Scale (-1, 1, 1) has a negative determinant and swaps b and c; (-1, -1, 1) is a half
            // turn with a positive one and keeps its order.
            if (mirrored) out.triangle(a, c, b);
            else out.triangle(a, b, c);
        }
    }
    return out;
}

std::size_t StaticBatches::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.material);
    h = h * 31 + std::size_t(k.layer);
    h = h * 31 + std::size_t(k.receive);
    h = h * 1000003 + std::size_t(std::uint32_t(k.cx));
    h = h * 1000003 + std::size_t(std::uint32_t(k.cz));
    return h;
}

StaticBatches::StaticBatches() {
    // The position in kinds_ must equal the MeshKind value, because merging and index counting
    // look meshes up by it. A new kind needs this bound raised.
    for (int k = 0; k < 6; ++k) kinds_.push_back(buildMesh(vt::MeshKind(k)));
}

// Deletes GL objects, so the context must still be current if batches remain.
StaticBatches::~StaticBatches() { clear(); }

void StaticBatches::release(StaticBatch& b) {
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    // Zeroed names let a batch be released twice, and tell rebuild to create new buffers if
    // members join again.
    b.vao = b.vbo = b.ebo = 0;
    b.indexCount = b.casterIndexCount = 0;
}

void StaticBatches::clear() {
    for (StaticBatch& b : batches_) release(b);
    batches_.clear();
    index_.clear();
    // Forgetting the records makes each renderer settle from the start before it is batched again.
    tracked_.clear();
}

std::size_t StaticBatches::members() const {
    std::size_t n = 0;
    for (const StaticBatch& b : batches_) n += b.members.size();
    return n;
}

bool StaticBatches::covers(const vt::MeshDraw& d) const {
    auto it = tracked_.find(d.renderer->handleId());
    return it != tracked_.end() && it->second.batch >= 0 && it->second.seen == frame_;
}

// The id stays in the batch's member list until rebuild, which drops ids whose record has no
// batch.
void StaticBatches::leave(Tracked& t) {
    if (t.batch >= 0) batches_[std::size_t(t.batch)].dirty = true;
    t.batch = -1;
    t.neverBatch = true;
}

void StaticBatches::update(const std::vector<vt::CameraView>& views) {
    ++frame_;
    std::vector<vt::HandleId> joining;
    for (const vt::CameraView& v : views)
        for (const vt::MeshDraw& d : v.meshes) {
            const vt::HandleId id = d.renderer->handleId();
            auto [it, fresh] = tracked_.try_emplace(id);
            Tracked& t = it->second;
            // A renderer listed by several views counts once, so steady and changes count frames
            // rather than draws.
            if (t.seen == frame_) continue;
            t.seen = frame_;
            const std::uint64_t pose = d.renderer->transform().poseVersion();
            // The first sighting is only the baseline. With kSettleFrames at 10, an unchanged
            // renderer joins on its 11th listed frame at the earliest.
            if (fresh) {
                t.draw = d;
                t.pose = pose;
                t.neverBatch = underMovingBody(*d.renderer);
                continue;
            }
            if (pose != t.pose || !sameLook(d, t.draw)) {
                // Set in place by a script once or twice while the level starts is still scenery;
                // anything that keeps changing, or changes once batched, is not.
                if (t.batch >= 0 || ++t.changes > 3) leave(t);
                t.pose = pose;
                t.steady = 0;
                t.draw = d;
                continue;
            }
            t.draw.renderer = d.renderer;
            // See-through surfaces are drawn back to front, one by one: they stay out.
            if (!t.neverBatch && t.batch < 0 && !d.material->transparent && ++t.steady >= kSettleFrames)
                joining.push_back(id);
        }
    // A member no view listed this frame was disabled, hidden or destroyed.
    for (StaticBatch& b : batches_)
        for (const vt::HandleId& id : b.members) {
            Tracked& t = tracked_[id];
            if (t.seen != frame_ && t.batch >= 0) leave(t);
        }
    for (const vt::HandleId& id : joining) {
        Tracked& t = tracked_[id];
        // Rounding down keeps cells equal in size across zero: x = -30 falls in cell -1 and x = 30
        // in cell 0, where truncation would put both in 0. Shadow casting is not in the key, as
        // casters and others share a batch.
        const Key key{t.draw.material, t.draw.layer, t.draw.receiveShadows,
                      int(std::floor(t.draw.position.x / kCellSize)), int(std::floor(t.draw.position.z / kCellSize))};
        auto [it, fresh] = index_.try_emplace(key, int(batches_.size()));
        if (fresh) {
            StaticBatch b;
            b.material = key.material;
            b.layer = key.layer;
            b.receiveShadows = key.receive;
            b.cellX = key.cx;
            b.cellZ = key.cz;
            batches_.push_back(std::move(b));
        }
        t.batch = it->second;
        StaticBatch& b = batches_[std::size_t(t.batch)];
        b.members.push_back(id);
        b.dirty = true;
    }
    for (StaticBatch& b : batches_)
        if (b.dirty) rebuild(b);
    // Renderers gone for good (a scene change) are forgotten now and then.
    if (frame_ % 600 == 0)
        std::erase_if(tracked_, [&](const auto& e) { return e.second.seen < frame_ - 600; });
}

void StaticBatches::rebuild(StaticBatch& b) {
    b.dirty = false;
    std::erase_if(b.members, [&](const vt::HandleId& id) {
        auto it = tracked_.find(id);
        return it == tracked_.end() || it->second.batch < 0;
    });
    // With casters in front, the shadow pass can draw just the leading part of the index buffer.
    std::stable_partition(b.members.begin(), b.members.end(),
                          [&](const vt::HandleId& id) { return tracked_[id].draw.castShadows; });
    ++rebuilds_;
    if (b.members.empty()) {
        release(b);
        return;
    }
    std::vector<const vt::MeshDraw*> draws;
    vt::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    b.casters = 0;
    b.centres.clear();
    for (const vt::HandleId& id : b.members) {
        const vt::MeshDraw& d = tracked_[id].draw;
        draws.push_back(&d);
        b.centres.push_back(d.position);
        b.casters += d.castShadows ? 1 : 0;
        const float r = boundingRadius(d);
        lo = {std::min(lo.x, d.position.x - r), std::min(lo.y, d.position.y - r), std::min(lo.z, d.position.z - r)};
        hi = {std::max(hi.x, d.position.x + r), std::max(hi.y, d.position.y + r), std::max(hi.z, d.position.z + r)};
    }
    b.centre = (lo + hi) * 0.5f;
    // Half the diagonal of the box round the members' spheres. Two of radius 1 at x = 0 and x = 10
    // give centre x = 5 and a radius of about 6.16.
    b.radius = (hi - lo).length() * 0.5f;
    const MeshData merged = mergeMeshes(draws, kinds_);
    std::size_t casterIndices = 0;
    // Merging keeps the draw order, so the casters' indices come first: casters of 36 and 36
    // followed by a non-caster of 6 give 72.
    for (int i = 0; i < b.casters; ++i) casterIndices += kinds_[std::size_t(draws[std::size_t(i)]->mesh)].indices.size();
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ebo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        pointMeshVertices();
    } else {
        // The vertex array remembers its element buffer but not the array buffer, so only the
        // latter is bound again.
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(merged.vertices.size() * sizeof(MeshVertex)), merged.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(merged.indices.size() * sizeof(std::uint32_t)),
                 merged.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    b.indexCount = GLsizei(merged.indices.size());
    b.casterIndexCount = GLsizei(casterIndices);
}

}  // namespace frontend
