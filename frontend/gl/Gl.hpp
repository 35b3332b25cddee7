#pragma once
// OpenGL 3.3 core. We take the prototypes from Mesa's glcorearb.h and link libGL directly:
// Debian's libGL (glvnd) exports every core entry point and dispatches to the current context,
// so no loader table has to be kept in step with the functions we call.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
