// Stands in for a library header in every folder that may not include it.
#error "emscripten.h is the web tool chain's header that only platform/ may include"
