#include "platform/render/gl/Gl.h"

namespace sf {

int GlVersion() {
#ifdef __EMSCRIPTEN__
    // A WebGL2 context is the only one the page asks for, and it is ES 3.0.
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace sf
