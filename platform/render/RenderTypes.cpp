/*
 * Registers the component types by calling staticType() on each and ignoring the result. A type
 * left out here is not registered by this call, so a new component needs its own line.
 */
#include "platform/render/RenderTypes.hpp"

#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SceneRenderSettings.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vt {

void registerRenderTypes() {
    Animator::staticType();
    Camera::staticType();
    Light::staticType();
    MeshRenderer::staticType();
    ParticleSystem::staticType();
    SceneRenderSettings::staticType();
    SpriteRenderer::staticType();
}

}  // namespace vt
