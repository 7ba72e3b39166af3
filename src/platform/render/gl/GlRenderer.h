#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/gl/GlRenderOptions.h"
#include "platform/render/gl/RenderTarget.h"

namespace sf {

class Engine;
class GlResources;
class GlSceneRenderer;
class GlUiRenderer;

// Draws whole frames of the engine's loaded scenes on the current GL context: the main camera's view
// (cleared to its background colour; dark grey without a camera), then the UI. Frames are drawn into
// an offscreen target at the engine's screen size, then shown in the window or read back.
class GlRenderer {
public:
    // Throws std::runtime_error when the GL programs cannot be built. `assetsFolder` holds fonts/.
    explicit GlRenderer(std::filesystem::path assetsFolder);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    GlRenderOptions options;

    // Draws one frame at engine.screen()'s size into the offscreen target, resolved.
    void Render(Engine& engine);
    // Blits the last frame to the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    // The last frame as RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels() { return target_.ReadPixels(); }
    // One pixel of the last frame, origin bottom-left.
    void ReadPixel(int x, int y, uint8_t rgba[4]) { target_.ReadPixel(x, y, rgba); }
    int width() const { return target_.width(); }
    int height() const { return target_.height(); }
    int samples() const { return target_.samples(); }
    uint64_t framesDrawn() const { return frames_; }

    // The assets folder of this source tree, or SAWFLY_ASSETS_DIR when set.
    static std::filesystem::path DefaultAssetsFolder();

private:
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlUiRenderer> ui_;
    RenderTarget target_;
    uint64_t frames_ = 0;
};

}  // namespace sf
