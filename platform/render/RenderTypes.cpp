#include "render/RenderTypes.hpp"

#include "render/Animator.hpp"
#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/MeshRenderer.hpp"
#include "render/ParticleSystem.hpp"
#include "render/SceneRenderSettings.hpp"
#include "render/SpriteRenderer.hpp"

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
