#pragma once

// The one way GL code reaches OpenGL ES 3.0: libepoxy loads the functions on desktop; the browser
// build links WebGL2 directly through Emscripten's GLES3 headers.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace sf {

// The context's GL version times ten (30 for ES 3.0); the current context must be the one asked.
int GlVersion();

}  // namespace sf
