#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace sf {

// An SDL window with an OpenGL ES 3.0 context current on the calling thread. A visible window for the
// window host, or a hidden 1x1 one under SDL's offscreen video driver (EGL, no display needed) for
// headless screenshots and tests, which then draw into framebuffers of their own.
class GlContext {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool visible = true;
        bool resizable = true;
        bool vsync = true;
        const char* title = "Sawfly";
    };

    // nullptr with `error` set when no GL ES 3 context can be made (no display, no driver).
    static std::unique_ptr<GlContext> Create(const Options& options, std::string* error);
    // Headless: selects the offscreen video driver unless SDL_VIDEODRIVER names another.
    static std::unique_ptr<GlContext> CreateOffscreen(std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // Drawable size of the window in pixels.
    void DrawableSize(int* width, int* height) const;
    void Swap();
    // Makes this context current on the calling thread (after another context was).
    void MakeCurrent();
    void SetVsync(bool on);
    // "OpenGL ES 3.2 Mesa ..." and the renderer string, for logs.
    std::string Description() const;

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
};

}  // namespace sf
