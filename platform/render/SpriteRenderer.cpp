/*
 * Declares the sprite's fields and keeps it on the RenderService's sprite list while it is
 * enabled; the drawing data is gathered there.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

void SpriteRenderer::declare(TypeDecl<SpriteRenderer>& d) {
    VT_FIELD(d, sprite);
    VT_FIELD(d, color);
    VT_FIELD(d, size);
    VT_FIELD(d, sortingOrder);
    VT_FIELD(d, billboard);
}
VT_DEFINE_TYPE(SpriteRenderer)

void SpriteRenderer::onEnable() { world().service<RenderService>().enlist(*this); }
void SpriteRenderer::onDisable() {
    // The lookup can come back null, and then there is no list to leave.
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
