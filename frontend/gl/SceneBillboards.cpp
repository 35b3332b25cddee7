// The camera-facing and flat quads of a view: sprite renderers, then particle systems.
#include <algorithm>

#include "frontend/gl/SceneRenderer.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace frontend {

using vt::Vec3;

namespace {
vt::Color times(vt::Color a, vt::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Lays a quad from the particle's position back along its streak. It returns false, with the
// outputs untouched, when the streak is too short or points at the eye, and the caller then draws
// a camera-facing dot instead. A size of 0.2 gives a side of length 0.1, so the quad is 0.2 wide.
bool streakQuad(const vt::ParticleInstance& q, Vec3 eye, Vec3& tail, Vec3& head, Vec3& side) {
    // Squared lengths spare a root: the limit stands for a streak of 0.0001 units.
    if (q.streak.sqrLength() < 1e-8f) return false;
    // Broad side to the eye: across the streak and across the line of sight.
    const Vec3 across = vt::cross(q.streak, eye - q.position);
    if (across.sqrLength() < 1e-10f) return false;  // seen end on: a dot reads better
    side = across.normalized() * (0.5f * q.size);
    head = q.position;
    tail = q.position - q.streak;
    return true;
}

// Fills one batch, so its quads share the program, sheet texture and blend state set here. The
// order of the quad calls is the order of blending: particles land over sprites even where they
// are farther away.
void SceneRenderer::drawBillboards(vt::World&, const vt::CameraView& v, const ViewSetup& s) {
    if (v.sprites.empty() && v.particles.empty()) return;
    billboard_.use();
    glUniformMatrix4fv(billboard_.uniform("uViewProj"), 1, GL_FALSE, s.viewProj.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Quads test against the depth of the meshes but write none, or the see-through edge of one
    // would cut into quads drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    // Sprites: by sorting order, then the farthest first.
    spriteOrder_.clear();
    for (const vt::SpriteDraw& d : v.sprites) spriteOrder_.push_back(&d);
    // Stable, so sprites with the same order and depth keep the order of the view's list.
    std::stable_sort(spriteOrder_.begin(), spriteOrder_.end(), [&](const vt::SpriteDraw* a, const vt::SpriteDraw* b) {
        if (a->renderer->sortingOrder != b->renderer->sortingOrder)
            return a->renderer->sortingOrder < b->renderer->sortingOrder;
        // Depth along the view direction, not distance from the eye: sprites at 5 and 9 units are
        // drawn 9 first, then 5.
        return vt::dot(a->position - s.eye, s.forward) > vt::dot(b->position - s.eye, s.forward);
    });
    for (const vt::SpriteDraw* d : spriteOrder_) {
        const vt::SpriteRenderer& r = *d->renderer;
        const SpriteCell& cell = sprites_->cell(r.sprite);
        const float hx = 0.5f * r.size.x * d->scale.x, hy = 0.5f * r.size.y * d->scale.y;
        Vec3 right = r.billboard ? s.right : d->rotation * Vec3::right();
        Vec3 up = r.billboard ? s.up : d->rotation * Vec3::up();
        right *= hx;
        up *= hy;
        const Vec3 c = d->position;
        batch_.quad(c - right - up, c + right - up, c + right + up, c - right + up, cell.u0, cell.v0, cell.u1, cell.v1,
                    r.color);
        ++stats_.billboards;
    }

    const SpriteCell& dot = sprites_->shapeCell(SpriteShape::SoftDot);
    for (const vt::ParticleDraw& p : v.particles) {
        particles_.clear();
        p.system->collect(particles_);
        const vt::Color tint = p.material ? p.material->color : vt::Color{1, 1, 1, 1};
        const vt::Color glow = p.material ? p.material->emission : vt::Color{0, 0, 0, 0};
        for (const vt::ParticleInstance& q : particles_) {
            vt::Color c = times(q.color, tint);
            // Emission is added after the tint and capped: red 0.8 with a glow of 0.5 gives 1, not
            // 1.3. Alpha gets no glow, so a faded particle stays faded.
            c.r = std::min(1.0f, c.r + glow.r);
            c.g = std::min(1.0f, c.g + glow.g);
            c.b = std::min(1.0f, c.b + glow.b);
            const Vec3 o = q.position;
            Vec3 tail, head, side;
            if (streakQuad(q, s.eye, tail, head, side)) {
                batch_.quad(tail - side, tail + side, head + side, head - side, dot.u0, dot.v0, dot.u1, dot.v1, c);
            } else {
                const Vec3 right = s.right * (0.5f * q.size), up = s.up * (0.5f * q.size);
                batch_.quad(o - right - up, o + right - up, o + right + up, o - right + up, dot.u0, dot.v0, dot.u1,
                            dot.v1, c);
            }
            ++stats_.billboards;
        }
    }
    // This has to come before the flush, because the queued quads sample the sheet only when they
    // are drawn.
    syncSprites();  // a sprite name seen for the first time painted its cell just now
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    // Every sprite and every particle system of the view in the one call.
    if (batch_.flush()) ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace frontend
