#pragma once
// What one camera sees this frame, for the front end's renderer: the visible renderers (active,
// enabled, on a layer in the camera's culling mask) with their world pose and resolved material.
// The pointers are good until the world next changes: build, draw, drop.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace vt {

class Camera;
class SpriteRenderer;
class ParticleSystem;

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    MeshKind mesh = MeshKind::Box;
    const Material* material = nullptr;  // never null: "Default" stands in
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

struct SpriteDraw {
    const SpriteRenderer* renderer = nullptr;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int layer = 0;
};

struct ParticleDraw {
    const ParticleSystem* system = nullptr;  // read its particles with collect()
    const Material* material = nullptr;      // null: soft dots of the particle colour
    int layer = 0;
};

struct CameraView {
    const Camera* camera = nullptr;
    Vec3 position;
    Quat rotation;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<ParticleDraw> particles;
};

}  // namespace vt
