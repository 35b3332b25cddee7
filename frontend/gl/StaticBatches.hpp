#pragma once
// The level's unmoving meshes merged into one vertex buffer per material, layer and patch of
// ground, so a frame draws the whole still scenery in a few calls instead of one per mesh.
//
// Nothing in a scene says "this never moves", so the batcher watches: a renderer whose pose,
// material and flags stay the same for kSettleFrames frames joins a batch. One that moves,
// changes, is disabled, leaves the draw list or is destroyed leaves its batch (which is rebuilt
// without it, so the picture stays right) and is drawn on its own from then on: a prop that was
// knocked once will likely be knocked again, and rebuilding a batch every frame would cost more
// than it saves. Renderers under a physics body that is not kinematic never join: they can be
// hit at any moment. See-through materials never join either: they are drawn back to front.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/gl/Gl.hpp"
#include "frontend/gl/MeshBuilder.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/DrawList.hpp"

namespace frontend {

struct HandleIdHash {
    std::size_t operator()(const vt::HandleId& h) const {
        return std::hash<std::uint64_t>()((std::uint64_t(h.index) << 32) ^ h.generation ^ (std::uint64_t(h.world) << 20));
    }
};

// Triangles of many meshes, already in world space: drawn with an identity model.
struct StaticBatch {
    const vt::Material* material = nullptr;
    int layer = 0;
    bool receiveShadows = true;
    int cellX = 0, cellZ = 0;
    std::vector<vt::HandleId> members;  // casters first
    std::vector<vt::Vec3> centres;      // of the members, to order the batches by their nearest
    int casters = 0;
    vt::Vec3 centre;
    float radius = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0, casterIndexCount = 0;
    bool dirty = false;
};

// The geometry of a batch's members, world space, triangles of mirrored meshes turned so all
// wind the same way. Apart from GL so it can be checked without a context.
MeshData mergeMeshes(const std::vector<const vt::MeshDraw*>& draws, const std::vector<MeshData>& kinds);

class StaticBatches {
public:
    static constexpr int kSettleFrames = 10;
    static constexpr float kCellSize = 120.0f;  // metres: coarse enough for few calls, fine enough to cull

    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Once a frame, with every view the frame draws (texture views are drawn from the same
    // renderers, so the screen's views are enough). Rebuilds what changed.
    void update(const std::vector<vt::CameraView>& views);
    // Drops every batch (batching switched off, or the GL context is going).
    void clear();
    // The draw is one of a batch's members this frame: the batch draws it.
    bool covers(const vt::MeshDraw& d) const;
    const std::vector<StaticBatch>& batches() const { return batches_; }
    std::size_t members() const;
    int rebuilds() const { return rebuilds_; }  // batches (re)built so far

private:
    struct Tracked {
        vt::MeshDraw draw;  // as last seen, renderer pointer good only while seen this frame
        std::uint64_t pose = 0;
        std::int64_t seen = -1;
        int steady = 0;
        int changes = 0;
        int batch = -1;
        bool neverBatch = false;  // moved, changed or left a batch once, or under a moving body
    };
    struct Key {
        const vt::Material* material;
        int layer;
        bool receive;
        int cx, cz;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    void leave(Tracked& t);
    void rebuild(StaticBatch& b);
    static void release(StaticBatch& b);

    std::unordered_map<vt::HandleId, Tracked, HandleIdHash> tracked_;
    std::vector<StaticBatch> batches_;
    std::unordered_map<Key, int, KeyHash> index_;
    std::vector<MeshData> kinds_;
    std::int64_t frame_ = 0;
    int rebuilds_ = 0;
};

}  // namespace frontend
