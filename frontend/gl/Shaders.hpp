#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace frontend::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace frontend::shaders
