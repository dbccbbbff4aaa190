// Stands in for a library header in every folder that may not include it.
#error "ft2build.h is a library header that only platform/window may include"
