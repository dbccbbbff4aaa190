// Stands in for a library header in every folder that may not include it.
#error "GL/gl.h is a library header that only platform/window may include"
