#pragma once

// The one place that picks the OpenGL header: GLES 3.0 on the phone target, the 3.3 core
// profile on the desktop (Mesa exports the core entry points, so no loader is needed).
#ifdef WB_GLES
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
