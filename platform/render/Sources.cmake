list(APPEND PLATFORM_SOURCES
  render/Animator.cpp
  render/AnimatorController.cpp
  render/Camera.cpp
  render/Layers.cpp
  render/Light.cpp
  render/MaterialLibrary.cpp
  render/MaterialRef.cpp
  render/MeshRenderer.cpp
  render/NamedEnum.cpp
  render/ParticleSystem.cpp
  render/QualitySettings.cpp
  render/RenderService.cpp
  render/RenderSettings.cpp
  render/RenderTypes.cpp
  render/SceneRenderSettings.cpp
  render/SpriteRenderer.cpp
)
