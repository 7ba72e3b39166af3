#pragma once

#include <memory>
#include <string>

#include "platform/render/gl/GlContext.h"

// Include from exactly one source file per test program (it defines the sanitizer hook below).
//
// Mesa's software renderer compiles shaders to machine code at run time and keeps a few buffers it
// grows with realloc/calloc from that code until the process ends; the leak checker cannot name
// their frames, so it cannot be told about them by library name. Our code allocates through new.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__interceptor_realloc\nleak:__interceptor_calloc\n";
}

namespace sf::test {

// One offscreen GL context for the whole test process, made on first use and kept to the end: the
// GL driver then stays loaded, so its own one-off allocations are not reported as leaks when it
// would otherwise be unloaded mid-run. nullptr (with `error`) where no context can be made.
inline GlContext* SharedGlContext(std::string* error) {
    static std::string failure;
    static std::unique_ptr<GlContext>* context =
        new std::unique_ptr<GlContext>(GlContext::CreateOffscreen(&failure));
    if (!*context && error != nullptr)
        *error = failure;
    return context->get();
}

}  // namespace sf::test
