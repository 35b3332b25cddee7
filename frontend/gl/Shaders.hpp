#pragma once
// The renderer's programs in the common part of GLSL 3.30 and GLSL ES 3.00, the version line
// put in front of each as it compiles (ES code sits under VT_GLES).
namespace frontend::shaders {

extern const char* const kVersionLine;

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
