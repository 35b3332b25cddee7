#pragma once
// The render phase of every frame, headless or not: it takes the enabled cameras of active
// objects in ascending depth and, after each one renders, calls the after-render hooks of the
// behaviours on that camera's object. The desktop renderer draws drawList() after the frame.
//
// Renderers, cameras, lights and particle systems enlist themselves while enabled on an active
// object, so a frame visits only those, never the whole scene.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Service.hpp"
#include "platform/render/DrawList.hpp"

namespace vt {

class World;
class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

// A mesh that belongs to no object: its pose is relative to its group's root, which the owner
// places every frame. Nothing but the views sees it: no physics, trigger, picking or state hash.
struct LooseMesh {
    MeshKind mesh = MeshKind::Box;
    Material material;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int layer = 0;
};

class RenderService : public Service {
public:
    explicit RenderService(World& world) : world_(world) {}
    static constexpr FrameSlot frameSlot = FrameSlot::render;  // after the UI and audio upkeep
    void render() override;

    // The cameras of the last render phase, in the order they rendered.
    const std::vector<Handle<Camera>>& frameCameras() const { return frameCameras_; }
    std::int64_t framesRendered() const { return framesRendered_; }

    // Enabled cameras on active objects by ascending depth; equal depths in the order they were
    // enabled.
    std::vector<Camera*> cameras() const;
    std::vector<Light*> lights() const;

    // One view per camera of cameras(), in drawing order.
    std::vector<CameraView> drawList() const;
    void drawList(std::vector<CameraView>& out) const;
    // Asks the front end to draw `camera` into its target texture this frame, before the screen's
    // cameras, enabled or not (a mirror camera is kept switched off so it never reaches the
    // screen). Asked for during the frame, typically from an after-render hook; the list starts
    // empty each render phase. A camera without a target texture logs one line and is not listed.
    void renderToTexture(Camera& camera);
    const std::vector<Handle<Camera>>& textureCameras() const { return textureCameras_; }

    // What `camera` sees, enabled or not (a mirror camera kept off and drawn into a texture).
    CameraView view(const Camera& camera) const;
    void view(const Camera& camera, CameraView& out) const;

    // One group of loose meshes (a ghost of a kept run), drawn in each view whose culling mask
    // takes a part's layer while it is placed. Setting the parts hides the group until placed.
    void setLooseMeshes(std::vector<LooseMesh> parts);
    void placeLooseMeshes(Vec3 position, Quat rotation);
    void hideLooseMeshes() { loosePlaced_ = false; }
    void clearLooseMeshes();
    bool looseMeshesShown() const { return loosePlaced_ && !loose_.empty(); }

    void enlist(Camera& c);
    void enlist(MeshRenderer& r);
    void enlist(SpriteRenderer& r);
    void enlist(ParticleSystem& p);
    void enlist(Light& l);
    void delist(Camera& c);
    void delist(MeshRenderer& r);
    void delist(SpriteRenderer& r);
    void delist(ParticleSystem& p);
    void delist(Light& l);

private:
    static void add(std::vector<HandleId>& list, HandleId id);
    static void remove(std::vector<HandleId>& list, HandleId id);
    void compact();

    World& world_;
    std::vector<HandleId> cameras_, meshes_, sprites_, particles_, lights_;
    std::vector<Handle<Camera>> frameCameras_;
    std::vector<Handle<Camera>> textureCameras_;
    std::int64_t framesRendered_ = 0;
    std::vector<LooseMesh> loose_;
    Vec3 loosePosition_;
    Quat looseRotation_;
    bool loosePlaced_ = false;
};

}  // namespace vt
