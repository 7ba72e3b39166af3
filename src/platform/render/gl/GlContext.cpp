/*
 * Opens an SDL window with an OpenGL ES 3.0 context and ties both to the life of one object.
 * Create builds in a fixed order, video subsystem, window, context, and stores each in the object
 * as soon as it exists, so an early return lets the destructor undo just what was made.
 * CreateOffscreen picks a video driver and small hidden-window options, then takes the same path.
 */
#include "platform/render/gl/GlContext.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/render/gl/Gl.h"

namespace sf {

namespace {

SDL_GLContext TryContext(SDL_Window* window) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const Options& options, std::string* error) {
    // SDL counts subsystem starts, so this one is paired with the single SDL_QuitSubSystem in the
    // destructor. On failure no object exists yet and there is nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlContext> gl(new GlContext());
    gl->ownsVideo_ = true;
    // Frames are drawn into multisampled framebuffers of our own and blitted: the window's own
    // buffer needs no samples and no depth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // SDL reads the buffer attributes when it creates the window, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer itself, with a capped pixel ratio.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    gl->window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
    if (gl->window_ == nullptr) {
        if (error)
            *error = std::string("cannot open a GL window: ") + SDL_GetError();
        return nullptr;
    }
    gl->context_ = TryContext(gl->window_);
    if (gl->context_ == nullptr) {
        if (error)
            *error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // GlVersion and SetVsync both act on the current context, so this has to come before them.
    SDL_GL_MakeCurrent(gl->window_, static_cast<SDL_GLContext>(gl->context_));
    // The version is times ten: ES 3.2 reads 32 and passes, ES 2.0 reads 20 and is refused.
    if (GlVersion() < 30) {
        if (error)
            *error = "the GL context offers less than OpenGL ES 3.0";
        return nullptr;
    }
    gl->SetVsync(options.vsync);
    return gl;
}

std::unique_ptr<GlContext> GlContext::CreateOffscreen(std::string* error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The hint has to be in place before Create starts the video subsystem, because that is when
    // SDL chooses its driver.
    if (driver == nullptr || *driver == '\0')
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Options options;
    options.width = 16;
    options.height = 16;
    options.visible = false;
    options.resizable = false;
    options.vsync = false;
    return Create(options, error);
}

// Tears down in reverse order of creation; the null checks cover an object that Create abandoned
// halfway.
GlContext::~GlContext() {
    if (context_ != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::DrawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(window_, width, height);
}

void GlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlContext::Swap() {
    SDL_GL_SwapWindow(window_);
}

void GlContext::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
    // The browser paces the main loop to the display; there is no swap interval to set.
    (void)on;
#else
    // Adaptive vsync first; plain vsync where it is not offered.
    if (on) {
        if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
#endif
}

std::string GlContext::Description() const {
    // glGetString may return null, for instance with no context current, and a std::string must
    // not be built from null.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace sf
