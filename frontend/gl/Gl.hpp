#pragma once
// OpenGL 3.3 core on the desktop, WebGL2 (OpenGL ES 3.0) in the browser: the renderer keeps to
// what both have. On the desktop we take the prototypes from Mesa's glcorearb.h and link libGL
// directly: Debian's libGL (glvnd) exports every core entry point and dispatches to the current
// context, so no loader table has to be kept in step with the functions we call.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define VORTREL_GLES 1
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
