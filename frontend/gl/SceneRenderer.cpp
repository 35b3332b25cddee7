/*
 * Draws a world's camera views with OpenGL, once per call to render. Views that go into textures
 * are drawn first, so that materials in the window's views can show them as reflections. Each view
 * may fill a shadow map, then clears and draws opaque meshes, sky, transparent meshes and, outside
 * texture passes, billboards. Meshes are drawn as units, each a run of instances or a static
 * batch. The work lists, shadow frame and pass flags are members that these steps share, so their
 * order matters, and init must have succeeded before the first render.
 */
#include "frontend/gl/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/gl/PatternImage.hpp"
#include "frontend/gl/Shaders.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/RenderSettings.hpp"

namespace frontend {

using vt::Vec3;

namespace {

// Reads the frustum planes from a view-projection matrix as its row 3 plus or minus row 0, 1 or 2,
// which follows from the clip rule -w <= x, y, z <= w. For i = 3 the row is 1 and the sign -1,
// which gives the plane y <= w. Points inside get positive values, and dividing by the length of
// the normal turns these into world distances that sphereVisible can compare with a radius.
void extractPlanes(const Mat4& m, float planes[6][4]) {
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = (i % 2) ? -1.0f : 1.0f;
        float l = 0;
        for (int c = 0; c < 4; ++c) {
            planes[i][c] = m.at(3, c) + sign * m.at(row, c);
            if (c < 3) l += planes[i][c] * planes[i][c];
        }
        l = std::sqrt(l);
        // A plane without a direction stays unscaled, which avoids a division by zero.
        if (l > 0)
            for (float& v : planes[i]) v /= l;
    }
}

// Where the fog leaves nothing of a surface; far away for fog that never closes in wholly.
float fogEnd(const vt::Fog& f) {
    // With a density of 0.02, exponential fog closes at 277.5 units and the squared kind at 118. A
    // density of zero or less never closes, so it gets the far value instead of a division by
    // zero.
    switch (f.mode) {
        case vt::FogMode::Linear: return f.end;
        // exp(-k d) and exp(-(k d)^2) are under 1/255 past these.
        case vt::FogMode::Exponential: return f.density > 0 ? 5.55f / f.density : 1e9f;
        case vt::FogMode::ExponentialSquared: return f.density > 0 ? 2.36f / f.density : 1e9f;
    }
    return 1e9f;
}

// False only when the sphere lies wholly outside one of the planes. A sphere just off a corner of
// the frustum can still pass: that costs a draw but loses no visible mesh.
bool sphereVisible(const float planes[6][4], Vec3 c, float r) {
    for (int i = 0; i < 6; ++i)
        if (planes[i][0] * c.x + planes[i][1] * c.y + planes[i][2] * c.z + planes[i][3] < -r) return false;
    return true;
}

// Half the diagonal of the scaled box, which holds for any rotation about the mesh's position.
// Half extents of 0.5 with a scale of (2, 1, 1) become (1, 0.5, 0.5), a radius of about 1.22.
float boundingRadius(const vt::MeshDraw& d) {
    const Vec3 h = vt::meshHalfExtents(d.mesh);
    return vt::scale(h, {std::fabs(d.scale.x), std::fabs(d.scale.y), std::fabs(d.scale.z)}).length();
}

void uniformColor3(GLint loc, vt::Color c, float k = 1) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

}  // namespace

SceneRenderer::SceneRenderer() = default;

// The GL context that made these names must still be current here. Zero names are skipped, since
// init can fail before it creates them.
SceneRenderer::~SceneRenderer() {
    if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (auto& [name, t] : patterns_) glDeleteTextures(1, &t);
}

// Returns false at the first program that fails to build, before the meshes, buffers and textures
// are made, so nothing may be drawn after a failure. The sheet is kept by pointer and must outlive
// its use here.
bool SceneRenderer::init(SpriteSheet& sprites) {
    sprites_ = &sprites;
    if (!mesh_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
        !depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
        !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !billboard_.build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment))
        return false;
    // Looked up once, as these are set many times a frame. The list is positional: its order must
    // match the order of the fields in u_.
    u_ = {mesh_.uniform("uViewProj"),
          mesh_.uniform("uLightViewProj"), mesh_.uniform("uColor"),     mesh_.uniform("uPatterned"),
          mesh_.uniform("uPatternScale"), mesh_.uniform("uEmission"),   mesh_.uniform("uUnlit"),
          mesh_.uniform("uSmoothness"), mesh_.uniform("uSunDir"),       mesh_.uniform("uSunColor"),
          mesh_.uniform("uAmbient"),    mesh_.uniform("uFogMode"),      mesh_.uniform("uFogColor"),
          mesh_.uniform("uFogParams"),  mesh_.uniform("uCameraPos"),    mesh_.uniform("uShadowOn"),
          mesh_.uniform("uShadowTexel"), mesh_.uniform("uClipPlane"), mesh_.uniform("uReflectivity"),
          mesh_.uniform("uViewport")};
    mesh_.use();
    // A sampler uniform keeps its texture unit for as long as the program stays linked, so these
    // are set once. Unit 0 holds the pattern, 1 the shadow map and 2 the reflection; setMaterial,
    // drawMeshes and unbindReflection must bind to the same units.
    glUniform1i(mesh_.uniform("uPattern"), 0);
    glUniform1i(mesh_.uniform("uShadowMap"), 1);
    glUniform1i(mesh_.uniform("uReflection"), 2);
    // A zero normal with offset 1 puts each point at distance 1 on the kept side, so nothing is
    // clipped outside a mirror's pass.
    glUniform4f(u_.clipPlane, 0, 0, 0, 1);
    billboard_.use();
    glUniform1i(billboard_.uniform("uSprites"), 0);
    // The draw loops index meshes_ by mesh kind, so the kinds must run from 0 to 5 without gaps;
    // another kind needs a higher bound here and room in meshes_.
    for (int k = 0; k < 6; ++k) meshes_[std::size_t(k)].upload(buildMesh(vt::MeshKind(k)));
    glGenBuffers(1, &instanceBuffer_);
    // Core profiles refuse a draw with no vertex array bound, so the sky gets one without
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    batch_.init();
    spriteTexture_ = createTexture(SpriteSheet::kSize, SpriteSheet::kSize, 4, sprites.pixels().data(), true,
                                   TextureWrap::Clamp);
    // The upload above already holds the sheet's present pixels; with the flag left set,
    // syncSprites would send them again.
    sprites.clearDirty();
    return true;
}

// Switching off drops the batches, since render stops updating them and they would go stale.
// groupItems then also starts a new unit for each item, so each mesh costs a call of its own.
void SceneRenderer::setBatching(bool on) {
    batching_ = on;
    if (!on) statics_.clear();
}

void SceneRenderer::syncSprites() {
    if (!sprites_ || !sprites_->dirty()) return;
    updateTextureRows(spriteTexture_, SpriteSheet::kSize, 0, SpriteSheet::kSize, 4, sprites_->pixels().data());
    // Writing level 0 leaves the smaller levels as they were, so they are rebuilt. The call works
    // on the bound texture and so relies on the upload leaving spriteTexture_ bound.
    glGenerateMipmap(GL_TEXTURE_2D);
    sprites_->clearDirty();
}

// Paints a material's pattern on first use and keeps the texture under the material's name until
// the renderer is destroyed. Materials with different patterns therefore need different names, and
// later changes to a pattern's settings do not repaint it.
GLuint SceneRenderer::patternTexture(const vt::Material& m) {
    auto it = patterns_.find(m.name);
    if (it != patterns_.end()) return it->second;
    const std::vector<std::uint8_t> px = paintPattern(m);
    const GLuint t = createTexture(kPatternSize, kPatternSize, 4, px.data(), true, TextureWrap::Repeat);
    patterns_.emplace(m.name, t);
    return t;
}

void SceneRenderer::render(vt::World& world, int width, int height) {
    stats_ = {};
    auto& rs = world.service<vt::RenderService>();
    rs.drawList(views_);
    // Batches are updated once from all the views, before any pass asks which meshes they cover.
    if (batching_) statics_.update(views_);
    identityInstance();
    GLint target = 0;
    // The caller may have bound an offscreen target in place of the window, so its name is read
    // back before the texture views bind their own framebuffers.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    syncSprites();
    drawTextureViews(world, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    // The scissor and the depth mask both limit glClear, so they are reset first. What no view
    // covers stays black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Shadows for the view that fills the most of the window; corner views (the map) go without.
    const auto& quality = world.service<vt::QualitySettings>();
    const vt::Sun sun = world.service<vt::RenderSettings>().sun();
    const bool shadows = quality.shadows() && sun.shadows && sun.intensity > 0;
    int shadowView = -1;
    float best = 0;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const vt::Camera& c = *views_[i].camera;
        const float area = c.viewport.w * c.viewport.h;
        // Viewport sizes are fractions of the window, so a full view counts 1 and a corner view of
        // 0.25 by 0.25 counts 0.0625. The test is strict: of equal views the first one gets the
        // shadows.
        if (!c.orthographic && c.targetTexture.empty() && area > best) {
            best = area;
            shadowView = int(i);
        }
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (!views_[i].camera->targetTexture.empty()) continue;  // drawn into its texture already
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        drawView(world, views_[i], width, height, shadows && int(i) == shadowView);
        ++stats_.cameras;
    }
    // Hands back the caller's framebuffer with the full viewport, so that later drawing is not
    // confined to the last view's rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

// Marks all textures stale, then draws each camera's picture afresh. reflectionFor passes over
// stale ones, so a camera that has gone or was skipped leaves no old picture on a surface.
void SceneRenderer::drawTextureViews(vt::World& world, int width, int height) {
    for (auto& [name, t] : textures_) t->fresh = false;
    auto& rs = world.service<vt::RenderService>();
    const float mirrorScale = world.service<vt::QualitySettings>().current().reflectionScale;
    auto draw = [&](const vt::Camera& cam) {
        const bool mirror = cam.clipPlane.enabled;
        const float scale = mirror ? mirrorScale : 1.0f;
        // A reflection scale of zero or less turns mirrors off, while other texture cameras keep
        // the full size. At 1280 x 720 with a scale of 0.5 a mirror gets 640 x 360.
        if (scale <= 0 || cam.targetTexture.empty()) return;
        auto& slot = textures_[cam.targetTexture];
        if (!slot) slot = std::make_unique<RenderTexture>();
        RenderTexture& t = *slot;
        if (t.fresh) return;  // one camera a texture a frame
        const int w = std::max(1, int(std::lround(float(width) * scale)));
        const int h = std::max(1, int(std::lround(float(height) * scale)));
        // The texture stays stale when its framebuffer cannot be made, and materials that name it
        // are drawn without a reflection.
        if (!t.target.ensure(w, h)) return;
        rs.view(cam, textureView_);
        // Last frame's reflection may still sit on its unit: drawing into a texture the shader can
        // sample is a feedback loop, and WebGL refuses every such draw.
        unbindReflection();
        t.target.bind();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const vt::Camera::ClipPlane& p = cam.clipPlane;
        // glUniform writes to the program in use, so the mesh program must be current before the
        // clip plane is set.
        mesh_.use();
        if (mirror) {
            glUniform4f(u_.clipPlane, p.normal.x, p.normal.y, p.normal.z, p.offset);
#ifndef VORTREL_GLES
            glEnable(GL_CLIP_DISTANCE0);  // ES has no clip distances: its shader discards instead
#endif
        }
        // While this is set, materials show no reflections, billboards are left out, and
        // drawMeshes culls against the clip plane.
        inTexturePass_ = true;
        drawView(world, textureView_, w, h, false);
        inTexturePass_ = false;
#ifndef VORTREL_GLES
        glDisable(GL_CLIP_DISTANCE0);
#endif
        // Drawing the view may have left another program in use. The plane must go back to the one
        // that clips nothing, or the window's views would lose whatever lies behind the mirror.
        mesh_.use();
        glUniform4f(u_.clipPlane, 0, 0, 0, 1);
        t.fresh = true;
        t.mirror = mirror;
        if (mirror) {
            // The view this reflection belongs to is the mirror's own pose mirrored back.
            const vt::Vec3 n = p.normal.normalized();
            const vt::Vec3 eye = textureView_.position, fwd = textureView_.rotation * Vec3::forward();
            // Moves the eye by twice its signed distance to the plane. With the normal (0, 1, 0),
            // offset 0 and an eye at y = -3, the distance is -3 and the source eye is at y = 3. A
            // direction has no place, so the offset drops out: (0, 0.6, 0.8) becomes (0, -0.6,
            // 0.8).
            t.sourceEye = eye - n * (2 * (vt::dot(n, eye) + p.offset));
            t.sourceForward = fwd - n * (2 * vt::dot(n, fwd));
        }
        ++stats_.textureViews;
    };
    // If two cameras name the same texture, the first one drawn keeps it, and these come before
    // the cameras of the view list. A handle can be empty, hence the test.
    for (const auto& h : rs.textureCameras())
        if (const vt::Camera* c = h.get()) draw(*c);
    for (const vt::CameraView& v : views_)
        if (!v.camera->targetTexture.empty()) draw(*v.camera);
}

const SceneRenderer::RenderTexture* SceneRenderer::reflectionFor(const vt::Material& m) const {
    if (m.reflection.empty() || m.reflectivity <= 0 || inTexturePass_) return nullptr;
    auto it = textures_.find(m.reflection);
    if (it == textures_.end() || !it->second->fresh) return nullptr;
    const RenderTexture& t = *it->second;
    // Another view (a cut-away camera) would show the main view's mirror image out of place.
    if (t.mirror && (vt::distance(t.sourceEye, viewEye_) > 0.01f || vt::dot(t.sourceForward, viewForward_) < 0.9999f))
        return nullptr;
    return &t;
}

// Draws one view into the framebuffer the caller has bound, which is width by height pixels. A
// viewport that rounds to nothing returns before any GL state changes.
void SceneRenderer::drawView(vt::World& world, const vt::CameraView& v, int width, int height, bool withShadows) {
    const vt::Camera& cam = *v.camera;
    ViewSetup s;
    const float vx = std::clamp(cam.viewport.x, 0.0f, 1.0f), vy = std::clamp(cam.viewport.y, 0.0f, 1.0f);
    const float vx1 = std::clamp(cam.viewport.x + cam.viewport.w, 0.0f, 1.0f);
    const float vy1 = std::clamp(cam.viewport.y + cam.viewport.h, 0.0f, 1.0f);
    s.x = int(std::lround(vx * float(width)));
    s.y = int(std::lround(vy * float(height)));
    // The edges are rounded, not the sizes, so neighbouring views meet without a gap or overlap.
    // In a window 101 wide the left half covers 0 to 51 and the right half starts at 51 and is 50
    // wide.
    s.w = int(std::lround(vx1 * float(width))) - s.x;
    s.h = int(std::lround(vy1 * float(height))) - s.y;
    if (s.w <= 0 || s.h <= 0) return;
    s.eye = v.position;
    s.forward = v.rotation * Vec3::forward();
    s.right = v.rotation * Vec3::right();
    s.up = v.rotation * Vec3::up();
    s.orthographic = cam.orthographic;
    const float aspect = float(s.w) / float(s.h);
    // A perspective needs a near plane in front of the eye and a far plane beyond it, so odd
    // camera settings are pushed apart here before they can cause a division by zero.
    const float nearZ = std::max(cam.nearClip, 0.01f);
    const float farZ = std::max(cam.farClip, nearZ + 0.01f);
    s.view = Mat4::view(v.position, v.rotation);
    s.proj = cam.orthographic
                 ? Mat4::orthographic(cam.orthographicSize * aspect, cam.orthographicSize, nearZ, farZ)
                 : Mat4::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f), aspect, nearZ, farZ);
    s.viewProj = s.proj * s.view;
    extractPlanes(s.viewProj, s.planes);

    // Reset for each view, so that one without shadows does not use the map of the view before.
    // drawShadowMap sets it only when the map is complete.
    shadowReady_ = false;
    if (withShadows) {
        GLint target = 0;
        // The shadow pass draws into a framebuffer of its own, so the present one is noted and
        // bound again afterwards.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        drawShadowMap(world, v, s);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    }

    glViewport(s.x, s.y, s.w, s.h);
    // glClear ignores the viewport; the scissor is what keeps the clears below inside this view's
    // rectangle.
    glScissor(s.x, s.y, s.w, s.h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const vt::Material* sky = world.service<vt::RenderSettings>().skyMaterial();
    bool withSky = false;
    switch (cam.clearFlags) {
        case vt::ClearFlags::Skybox:
            if (sky) {
                glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel the meshes leave open
                withSky = true;
                break;
            }
            // With no sky material set, the view falls back to its plain clear colour.
            [[fallthrough]];
        case vt::ClearFlags::SolidColor:
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case vt::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case vt::ClearFlags::Nothing: break;
    }
    drawMeshes(world, v, s, withSky);
    if (!inTexturePass_) drawBillboards(world, v, s);
    glDisable(GL_SCISSOR_TEST);
}

// Runs after the opaque meshes, so that pixels they cover are rejected by the depth test, and
// before the transparent ones, which blend over it. It changes the program and switches culling
// off; drawMeshes puts both back.
void SceneRenderer::drawSky(vt::World& world, const ViewSetup& s) {
    const vt::Material* m = world.service<vt::RenderSettings>().skyMaterial();
    if (!m) return;
    // At the far plane, behind everything drawn so far.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane's, so an equal depth has to pass or the sky would not
    // show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, s.viewProj.inverse().data());
    const bool gradient = m->pattern == vt::TexturePattern::Gradient;
    uniformColor3(sky_.uniform("uZenith"), m->color);
    uniformColor3(sky_.uniform("uHorizon"), gradient ? m->patternColor : m->color);
    glUniform1i(sky_.uniform("uGradient"), gradient ? 1 : 0);
    glBindVertexArray(emptyVao_);  // the triangle comes from gl_VertexID
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Draws the depth of the casters as the sun sees them and leaves the matrix for it in
// shadowFrame_, which drawMeshes sends to the mesh shader. If the map cannot be made, shadowReady_
// stays false and the view has no shadows. It borrows opaque_, units_ and instances_, so it must
// finish before drawMeshes refills them.
void SceneRenderer::drawShadowMap(vt::World& world, const vt::CameraView& v, const ViewSetup& s) {
    const auto& quality = world.service<vt::QualitySettings>();
    const vt::Sun sun = world.service<vt::RenderSettings>().sun();
    const int size = quality.level() >= 4 ? 2048 : 1024;
    if (!shadow_.ensure(size)) return;
    shadowFrame_ = shadowFrameFor(sun.direction, s.eye, s.forward, std::max(quality.current().shadowDistance, 10.0f), size);
    shadow_.begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // planes and quads are one-sided but still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    opaque_.clear();
    for (const vt::MeshDraw& d : v.meshes) {
        if (!d.castShadows || d.material->transparent) continue;
        if (batching_ && statics_.covers(d)) continue;
        const float r = boundingRadius(d);
        // Tested against the shadow region and not the view's frustum, since a mesh off screen can
        // throw its shadow into view. With a region radius of 40, a caster of radius 2 is kept up
        // to 62 units from the centre.
        if (vt::distance(d.position, shadowFrame_.centre) > shadowFrame_.radius * 1.5f + r) continue;
        // The depth stays 0 because nothing sorts these: any order gives the same map.
        opaque_.push_back({&d, Mat4::trs(d.position, d.rotation, d.scale), 0});
    }
    instances_.clear();
    units_.clear();
    groupItems(opaque_, true, true, units_);
    uploadInstances();
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, shadowFrame_.viewProj.data());
    for (const Unit& u : units_) {
        const GpuMesh& mesh = meshes_[std::size_t(u.look->mesh)];
        mesh.bind();
        // Attribute pointers are recorded in the bound vertex array, so this has to follow the
        // bind. The offset is in bytes, to the first instance of the run.
        pointInstances(instanceBuffer_, u.first * sizeof(InstanceData));
        mesh.drawInstanced(u.count);
        stats_.shadowCasters += u.count;
        ++stats_.drawCalls;
    }
    if (batching_) {
        identityInstance();
        for (const StaticBatch& b : statics_.batches()) {
            if (b.casterIndexCount == 0 || !v.camera->sees(b.layer)) continue;
            if (vt::distance(b.centre, shadowFrame_.centre) > shadowFrame_.radius * 1.5f + b.radius) continue;
            glBindVertexArray(b.vao);
            // Starts at the front of the same index buffer that drawMeshes draws in full, so a
            // batch must keep the indices of its casters first.
            glDrawElements(GL_TRIANGLES, b.casterIndexCount, GL_UNSIGNED_INT, nullptr);
            stats_.shadowCasters += b.casters;
            ++stats_.drawCalls;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowReady_ = true;
}

// Sends a material's settings to the mesh program, which must be in use. It also sets reflecting_,
// by which the draw loop counts reflected meshes.
void SceneRenderer::setMaterial(const vt::Material& m) {
    glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.alpha());
    const bool patterned = m.pattern != vt::TexturePattern::None;
    glUniform1i(u_.patterned, patterned ? 1 : 0);
    if (patterned) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, patternTexture(m));
        // A negative scale tells the shader to lay the pattern in world space (Shaders.cpp).
        glUniform1f(u_.patternScale, m.patternWorldSize > 0 ? -m.patternWorldSize
                                     : m.patternScale > 0   ? m.patternScale
                                                            : 1.0f);
    }
    uniformColor3(u_.emission, m.emission);
    if (const RenderTexture* r = reflectionFor(m)) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, r->target.texture());
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(u_.reflectivity, m.reflectivity);
        reflecting_ = true;
    } else {
        glUniform1f(u_.reflectivity, 0.0f);
        reflecting_ = false;
    }
    glUniform1i(u_.unlit, m.unlit ? 1 : 0);
    glUniform1f(u_.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
}

// Culls the view's meshes, groups them into units and draws them. Both lists share one instance
// buffer, so both must be grouped before the upload, and the upload must come before the first
// draw.
void SceneRenderer::drawMeshes(vt::World& world, const vt::CameraView& v, const ViewSetup& s, bool withSky) {
    opaque_.clear();
    transparent_.clear();
    const vt::Camera::ClipPlane& clip = v.camera->clipPlane;
    const bool clipped = inTexturePass_ && clip.enabled;
    // A mirror's picture is small and seen through a wet surface: what lies past kMirrorReach (a
    // thin band at the horizon there) or in the fog's full depth, or would cover only a few of its
    // pixels, is not worth its draws.
    constexpr float kMirrorReach = 200.0f;
    const vt::Fog& haze = world.service<vt::RenderSettings>().fog;
    // The farthest a mirror's pass draws: linear fog that ends at 120 gives 120, no fog gives 200.
    const float hidden = clipped ? std::min(kMirrorReach, haze.enabled ? fogEnd(haze) : 1e9f) : 1e9f;
    const float halfFov = std::clamp(v.camera->fieldOfView, 1.0f, 179.0f) * 0.5f * vt::kDeg2Rad;
    // Pixels that one unit covers at distance 1: a height of 360 and a field of view of 60 degrees
    // give about 312. The 0 for an orthographic view switches the size test below off.
    const float pixelsPerUnit = s.orthographic ? 0.0f : float(s.h) / (2.0f * std::tan(halfFov));
    for (const vt::MeshDraw& d : v.meshes) {
        if (batching_ && statics_.covers(d)) continue;  // its batch is culled and drawn as one below
        const float radius = boundingRadius(d);
        // Wholly behind a mirror's plane: the clip distance would drop every pixel of it anyway.
        if (!sphereVisible(s.planes, d.position, radius) ||
            (clipped && vt::dot(clip.normal, d.position) + clip.offset < -radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        if (clipped) {
            const float dist = vt::distance(d.position, s.eye) - radius;
            // The distance is to the near side of the bounding sphere, and a mesh whose sphere
            // holds the eye is kept. At 312 pixels per unit, a radius of 0.5 at distance 50 covers
            // 3.1 pixels and is dropped.
            if (dist > hidden || (pixelsPerUnit > 0 && dist > 0 && radius / dist * pixelsPerUnit < 4.0f)) {
                ++stats_.meshesCulled;
                continue;
            }
        }
        Item it{&d, Mat4::trs(d.position, d.rotation, d.scale), vt::dot(d.position - s.eye, s.forward)};
        (d.material->transparent ? transparent_ : opaque_).push_back(it);
    }
    // Nearest first: a software rasteriser spends its time on pixels, and the depth test then
    // throws away what lies behind before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Farthest first, so that each surface blends over what lies behind it. The stable sort keeps
    // surfaces of equal depth in the view's order.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    instances_.clear();
    units_.clear();
    transparentUnits_.clear();
    groupItems(opaque_, true, false, units_);
    if (batching_) {
        const auto& batches = statics_.batches();
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const StaticBatch& b = batches[i];
            // Batches are shared by the views, so the layers of this camera are checked here.
            if (b.indexCount == 0 || !v.camera->sees(b.layer)) continue;
            bool seen = sphereVisible(s.planes, b.centre, b.radius) &&
                        !(clipped && vt::dot(clip.normal, b.centre) + clip.offset < -b.radius);
            if (seen && clipped) seen = vt::distance(b.centre, s.eye) - b.radius <= hidden;
            if (!seen) {
                stats_.meshesCulled += int(b.members.size());
                continue;
            }
            Unit u;
            // As the meshes alone would be ordered: by the nearest of them.
            u.depth = 1e30f;
            for (const Vec3& c : b.centres) u.depth = std::min(u.depth, vt::dot(c - s.eye, s.forward));
            // Only the batch index says what to draw here: look is not set for such a unit, so
            // code that walks units_ must test batch first.
            u.batch = int(i);
            units_.push_back(u);
        }
        // Nearest first still, by each run's nearest member.
        std::stable_sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) { return a.depth < b.depth; });
    }
    // Runs may join only neighbours here, to keep the blending order. Meshes A, B, A from far to
    // near make three units, where the opaque list would make two.
    groupItems(transparent_, false, false, transparentUnits_);
    uploadInstances();

    auto& settings = world.service<vt::RenderSettings>();
    const vt::Sun sun = settings.sun();
    mesh_.use();
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, s.viewProj.data());
    glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, shadowFrame_.viewProj.data());
    const Vec3 dir = sun.direction.normalized();
    glUniform3f(u_.sunDir, dir.x, dir.y, dir.z);
    uniformColor3(u_.sunColor, sun.color, sun.intensity);
    uniformColor3(u_.ambient, settings.ambientLight);
    const vt::Fog& fog = settings.fog;
    // 0 stands for no fog and the modes follow from 1, so the shader's numbers depend on the order
    // of vt::FogMode.
    glUniform1i(u_.fogMode, fog.enabled ? 1 + int(fog.mode) : 0);
    uniformColor3(u_.fogColor, fog.color);
    glUniform3f(u_.fogParams, fog.density, fog.start, fog.end);
    glUniform3f(u_.cameraPos, s.eye.x, s.eye.y, s.eye.z);
    glUniform4f(u_.viewport, float(s.x), float(s.y), float(s.w), float(s.h));
    viewEye_ = s.eye;
    viewForward_ = s.forward;
    glActiveTexture(GL_TEXTURE1);
    // Without a map for this view, unit 1 is emptied and wantShadow below comes out as 0.
    glBindTexture(GL_TEXTURE_2D, shadowReady_ ? shadow_.texture() : 0);
    glUniform1f(u_.shadowTexel, shadow_.size() > 0 ? 1.0f / float(shadow_.size()) : 0.0f);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Draws units in list order and sends the material and the shadow flag only when they change.
    // The caller carries both from the opaque to the transparent list, so nothing in between may
    // alter those uniforms; the sky does not, as it has its own program.
    auto draw = [&](const std::vector<Unit>& units, const vt::Material*& current, int& shadowOn) {
        for (const Unit& u : units) {
            const StaticBatch* b = u.batch >= 0 ? &statics_.batches()[std::size_t(u.batch)] : nullptr;
            const vt::Material* m = b ? b->material : u.look->material;
            if (m != current) {
                current = m;
                setMaterial(*current);
            }
            const int wantShadow = shadowReady_ && (b ? b->receiveShadows : u.look->receiveShadows) ? 1 : 0;
            if (wantShadow != shadowOn) {
                shadowOn = wantShadow;
                glUniform1i(u_.shadowOn, shadowOn);
            }
            // Our meshes wind outwards, which is clockwise on screen in a left-handed view; a
            // mirroring scale flips that (a batch has its mirrored meshes turned back already).
            glFrontFace(u.mirrored ? GL_CCW : GL_CW);
            int meshes = u.count;
            if (b) {
                glBindVertexArray(b->vao);
                glDrawElements(GL_TRIANGLES, b->indexCount, GL_UNSIGNED_INT, nullptr);
                meshes = int(b->members.size());
                stats_.batchedMeshes += meshes;
            } else {
                const GpuMesh& mesh = meshes_[std::size_t(u.look->mesh)];
                mesh.bind();
                pointInstances(instanceBuffer_, u.first * sizeof(InstanceData));
                mesh.drawInstanced(u.count);
            }
            ++stats_.drawCalls;
            stats_.meshesDrawn += meshes;
            if (reflecting_) stats_.reflectedMeshes += meshes;
        }
    };
    // Null and -1 match no unit's values, so the first unit sends both.
    const vt::Material* current = nullptr;
    int shadowOn = -1;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    identityInstance();
    draw(units_, current, shadowOn);
    if (withSky) {
        drawSky(world, s);
        // The sky pass left its own program in use and culling off, which would spoil the
        // transparent units.
        mesh_.use();
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
    }
    if (!transparentUnits_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but write none, so they do not hide each
        // other or the billboards that follow.
        glDepthMask(GL_FALSE);
        draw(transparentUnits_, current, shadowOn);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
    unbindReflection();
}

// Empties the reflection unit, so that no texture is sampled while it is drawn into. Unit 0 is
// made active again, or the next upload or bind that does not choose a unit would land on unit 2.
void SceneRenderer::unbindReflection() {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    reflecting_ = false;
}

}  // namespace frontend
