#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

void SpriteRenderer::declare(TypeDecl<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("color", &SpriteRenderer::color);
    d.field("size", &SpriteRenderer::size);
    d.field("sortingOrder", &SpriteRenderer::sortingOrder);
    d.field("billboard", &SpriteRenderer::billboard);
}
VT_DEFINE_TYPE(SpriteRenderer)

void SpriteRenderer::onEnable() { world().service<RenderService>().enlist(*this); }
void SpriteRenderer::onDisable() {
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
