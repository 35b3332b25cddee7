#pragma once
// Draws what the world's cameras see, in their depth order, into the window's framebuffer:
// for each camera its viewport, clear or sky, the shadow map when the quality level has
// shadows, opaque meshes by material, transparent meshes back to front, sprite renderers and
// particles as camera-facing billboards. Only the render service's draw list is read, so only
// what is active, enabled and in the camera's culling mask is drawn.
//
// Cameras with a target texture (the render service's texture cameras, and enabled cameras that
// name one) are drawn first, each into its texture; a material that names that texture as its
// reflection samples it. A mirror camera's texture is used only in the view it mirrors.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl/BillboardBatch.hpp"
#include "frontend/gl/GlResources.hpp"
#include "frontend/gl/Mat4.hpp"
#include "frontend/gl/ShaderProgram.hpp"
#include "frontend/gl/ShadowMap.hpp"
#include "frontend/gl/SpriteSheet.hpp"
#include "frontend/gl/StaticBatches.hpp"
#include "frontend/gl/TextureTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace vt {
class World;
struct Material;
}  // namespace vt

namespace frontend {

// The quad of a stretched particle: from its tail to its head, `side` half its width; false for
// a particle drawn as a dot (no streak, or a streak pointing at the eye).
bool streakQuad(const vt::ParticleInstance& q, vt::Vec3 eye, vt::Vec3& tail, vt::Vec3& head, vt::Vec3& side);

struct RenderStats {
    int cameras = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowCasters = 0;
    int billboards = 0;
    int textureViews = 0;     // cameras drawn into textures
    int reflectedMeshes = 0;  // meshes drawn with a reflection
    int drawCalls = 0;        // every draw of the scene: meshes, shadows, sky, billboards
    int batchedMeshes = 0;    // meshes drawn as part of a merged batch (included in meshesDrawn)
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();

    // With a current GL context; false (and a log line) when a program does not build.
    bool init(SpriteSheet& sprites);
    void render(vt::World& world, int width, int height);
    // Uploads the sprite atlas if a new shape was painted; the UI shares the texture.
    void syncSprites();
    GLuint spriteTexture() const { return spriteTexture_; }
    const RenderStats& stats() const { return stats_; }
    // On (the default): unmoving meshes merged by material, the rest drawn instanced by mesh and
    // material. Off: one call a mesh, nearest first, as a reference for the batched picture.
    void setBatching(bool on);
    bool batching() const { return batching_; }
    const StaticBatches& staticBatches() const { return statics_; }

private:
    struct ViewSetup {
        Mat4 view, proj, viewProj;
        vt::Vec3 eye, forward, right, up;
        int x = 0, y = 0, w = 0, h = 0;
        float planes[6][4] = {};
        bool orthographic = false;
    };
    void drawView(vt::World& world, const vt::CameraView& view, int width, int height, bool withShadows);
    // Draws the texture cameras into their targets; leaves the framebuffer binding alone.
    void drawTextureViews(vt::World& world, int width, int height);
    void drawShadowMap(vt::World& world, const vt::CameraView& view, const ViewSetup& setup);
    void drawSky(vt::World& world, const ViewSetup& setup);
    void drawMeshes(vt::World& world, const vt::CameraView& view, const ViewSetup& setup, bool withSky);
    void drawBillboards(vt::World& world, const vt::CameraView& view, const ViewSetup& setup);
    void setMaterial(const vt::Material& m);
    GLuint patternTexture(const vt::Material& m);

    SpriteSheet* sprites_ = nullptr;
    ShaderProgram mesh_, depth_, sky_, billboard_;
    std::array<GpuMesh, 6> meshes_;
    ShadowMap shadow_;
    BillboardBatch batch_;
    GLuint spriteTexture_ = 0;
    GLuint whiteTexture_ = 0;
    std::unordered_map<std::string, GLuint> patterns_;
    std::vector<vt::CameraView> views_;
    struct RenderTexture {
        TextureTarget target;
        bool fresh = false;  // drawn this frame
        bool mirror = false;
        vt::Vec3 sourceEye, sourceForward;  // for a mirror: the view it reflects
    };
    std::unordered_map<std::string, std::unique_ptr<RenderTexture>> textures_;
    vt::CameraView textureView_;
    // The view being drawn, to tell whether a mirror texture belongs to it.
    vt::Vec3 viewEye_, viewForward_;
    bool inTexturePass_ = false;
    bool reflecting_ = false;  // the current material draws a reflection
    const RenderTexture* reflectionFor(const vt::Material& m) const;
    void unbindReflection();
    struct Item {
        const vt::MeshDraw* draw;
        Mat4 model;
        float depth;
    };
    std::vector<Item> opaque_, transparent_;
    // One draw call: a run of instances of one mesh and material, or a static batch.
    struct Unit {
        float depth;
        int batch = -1;  // a static batch, else instances [first, first + count)
        std::size_t first = 0;
        int count = 0;
        const vt::MeshDraw* look = nullptr;  // mesh, material and shadow flags of the run
        bool mirrored = false;
    };
    std::vector<Unit> units_, transparentUnits_;
    std::vector<InstanceData> instances_;
    std::vector<int> groupOf_;
    std::vector<std::size_t> order_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;  // the sky's triangle needs a vertex array but no attributes
    StaticBatches statics_;
    bool batching_ = true;
    // Groups `items` (in drawing order) into runs: by look when `anyOrder`, else only neighbours.
    void groupItems(const std::vector<Item>& items, bool anyOrder, bool depthOnly, std::vector<Unit>& out);
    void uploadInstances();
    std::vector<vt::ParticleInstance> particles_;
    std::vector<const vt::SpriteDraw*> spriteOrder_;
    ShadowFrame shadowFrame_;
    bool shadowReady_ = false;
    RenderStats stats_;

    struct MeshUniforms {
        GLint viewProj, lightViewProj, color, patterned, patternScale, emission, unlit,
            smoothness, sunDir, sunColor, ambient, fogMode, fogColor, fogParams, cameraPos, shadowOn, shadowTexel,
            clipPlane, reflectivity, viewport;
    } u_{};
};

}  // namespace frontend
