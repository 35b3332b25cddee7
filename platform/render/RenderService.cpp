/*
 * Keeps lists of component ids for cameras, mesh renderers, sprites, particle systems and lights,
 * and turns them into one draw view per camera. Ids enter and leave through enlist and delist and
 * are resolved to pointers again at each use, so a destroyed component reads as null instead of
 * leaving a dangling pointer. The render phase prunes the lists, records the enabled cameras by
 * depth and runs the after-render hooks. Views are built apart from that, on request, from the
 * lists as they stand at that moment. Loose meshes join the views without being listed.
 */
#include "platform/render/RenderService.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vt {

namespace {
// The result is null once the component is gone, so callers test it before use.
template <class T>
T* resolve(HandleId id) {
    return Handle<T>::fromId(id).get();
}

// Calls f(component, layer) for each live, enabled component of the list on a layer the camera sees.
template <class T, class F>
void forEachSeen(const std::vector<HandleId>& ids, const Camera& camera, F&& f) {
    // Walks the list itself, not a copy, so f must not enlist or delist in the same list.
    for (HandleId id : ids) {
        const T* c = resolve<T>(id);
        if (!c || !c->isActiveAndEnabled()) continue;
        const int layer = c->object().layer();
        if (camera.sees(layer)) f(*c, layer);
    }
}
}  // namespace

// Ids are unique in a list. Enlisting 7, 9 and 7 again leaves 7, 9: the repeat keeps its first
// place.
void RenderService::add(std::vector<HandleId>& list, HandleId id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// An id that is not listed is ignored. The others keep their order, which cameras() relies on for
// equal depths.
void RenderService::remove(std::vector<HandleId>& list, HandleId id) { std::erase(list, id); }

void RenderService::enlist(Camera& c) { add(cameras_, c.handleId()); }
void RenderService::enlist(MeshRenderer& r) { add(meshes_, r.handleId()); }
void RenderService::enlist(SpriteRenderer& r) { add(sprites_, r.handleId()); }
void RenderService::enlist(ParticleSystem& p) { add(particles_, p.handleId()); }
void RenderService::enlist(Light& l) { add(lights_, l.handleId()); }
void RenderService::delist(Camera& c) { remove(cameras_, c.handleId()); }
void RenderService::delist(MeshRenderer& r) { remove(meshes_, r.handleId()); }
void RenderService::delist(SpriteRenderer& r) { remove(sprites_, r.handleId()); }
void RenderService::delist(ParticleSystem& p) { remove(particles_, p.handleId()); }
void RenderService::delist(Light& l) { remove(lights_, l.handleId()); }

// Drops ids whose component no longer exists. A component that is alive but disabled stays here;
// the readers filter it out.
void RenderService::compact() {
    // Entries of components destroyed without a chance to delist (world teardown) read empty.
    auto dead = [](auto* p) { return p == nullptr; };
    std::erase_if(cameras_, [&](HandleId id) { return dead(resolve<Camera>(id)); });
    std::erase_if(meshes_, [&](HandleId id) { return dead(resolve<MeshRenderer>(id)); });
    std::erase_if(sprites_, [&](HandleId id) { return dead(resolve<SpriteRenderer>(id)); });
    std::erase_if(particles_, [&](HandleId id) { return dead(resolve<ParticleSystem>(id)); });
    std::erase_if(lights_, [&](HandleId id) { return dead(resolve<Light>(id)); });
}

std::vector<Camera*> RenderService::cameras() const {
    std::vector<Camera*> out;
    for (HandleId id : cameras_)
        if (Camera* c = resolve<Camera>(id); c && c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable to keep list order for equal depths: A, B, C with depths 1, 0, 0
    // come out as B, C, A.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<Light*> RenderService::lights() const {
    std::vector<Light*> out;
    for (HandleId id : lights_)
        if (Light* l = resolve<Light>(id); l && l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

void RenderService::renderToTexture(Camera& camera) {
    if (camera.targetTexture.empty()) {
        Log::warning(camera.object().path() + ": Camera.renderToTexture: the camera has no target texture");
        return;
    }
    // Held as a handle because the camera may be destroyed before the list is read. Asking twice
    // in one frame lists the camera once.
    const Handle<Camera> h = &camera;
    if (std::find(textureCameras_.begin(), textureCameras_.end(), h) == textureCameras_.end())
        textureCameras_.push_back(h);
}

void RenderService::setLooseMeshes(std::vector<LooseMesh> parts) {
    loose_ = std::move(parts);
    // The stored pose belongs to the previous parts, so the new ones must not be drawn with it.
    loosePlaced_ = false;
}

void RenderService::placeLooseMeshes(Vec3 position, Quat rotation) {
    loosePosition_ = position;
    looseRotation_ = rotation;
    loosePlaced_ = true;
}

void RenderService::clearLooseMeshes() {
    loose_.clear();
    loosePlaced_ = false;
}

void RenderService::render() {
    compact();
    ++framesRendered_;
    frameCameras_.clear();
    // Must be cleared before the hooks run, since they may call renderToTexture; clearing
    // afterwards would lose their requests.
    textureCameras_.clear();
    for (Camera* c : cameras()) frameCameras_.push_back(c);
    // Hooks may switch cameras or destroy things; the handles keep that safe.
    for (const Handle<Camera>& h : std::vector<Handle<Camera>>(frameCameras_)) {
        Camera* c = h.get();
        // Checked again here because the hook of an earlier camera may have destroyed or disabled
        // this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.afterRender(c->object());
    }
}

void RenderService::view(const Camera& camera, CameraView& out) const {
    out.camera = &camera;
    out.position = camera.transform().position();
    out.rotation = camera.transform().rotation();
    out.meshes.clear();
    out.sprites.clear();
    out.particles.clear();
    MaterialLibrary& library = world_.service<MaterialLibrary>();
    forEachSeen<MeshRenderer>(meshes_, camera, [&](const MeshRenderer& r, int layer) {
        const Transform& t = r.transform();
        out.meshes.push_back({&r, r.mesh, &r.drawMaterial(), t.position(), t.rotation(), t.lossyScale(), layer,
                              r.castShadows, r.receiveShadows});
    });
    if (loosePlaced_) {
        for (const LooseMesh& m : loose_) {
            if (!camera.sees(m.layer)) continue;
            // The part's pose is turned and moved by the group's: with the group at (10, 0, 0)
            // turned 180 degrees about y, a part at (1, 0, 0) lands at (9, 0, 0). The null marks
            // an entry without a renderer, and the last two values mean it casts no shadow but
            // receives them. The entry points at the material inside loose_, so use the view
            // before the parts are replaced or cleared.
            out.meshes.push_back({nullptr, m.mesh, &m.material, loosePosition_ + looseRotation_ * m.position,
                                  looseRotation_ * m.rotation, m.scale, m.layer, false, true});
        }
    }
    forEachSeen<SpriteRenderer>(sprites_, camera, [&](const SpriteRenderer& s, int layer) {
        const Transform& t = s.transform();
        out.sprites.push_back({&s, t.position(), t.rotation(), t.lossyScale(), layer});
    });
    forEachSeen<ParticleSystem>(particles_, camera, [&](const ParticleSystem& p, int layer) {
        if (p.particleCount() == 0) return;
        // An unnamed material skips the lookup and is passed on as null.
        out.particles.push_back({&p, p.material.empty() ? nullptr : library.find(p.material.name), layer});
    });
}

CameraView RenderService::view(const Camera& camera) const {
    CameraView v;
    view(camera, v);
    return v;
}

void RenderService::drawList(std::vector<CameraView>& out) const {
    const std::vector<Camera*> cams = cameras();
    // Views already in out are kept and refilled by view(), so a caller can pass the same vector
    // each frame.
    out.resize(cams.size());
    for (std::size_t i = 0; i < cams.size(); ++i) view(*cams[i], out[i]);
}

std::vector<CameraView> RenderService::drawList() const {
    std::vector<CameraView> out;
    drawList(out);
    return out;
}

}  // namespace vt
