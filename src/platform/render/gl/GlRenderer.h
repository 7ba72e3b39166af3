#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/GlPassTimes.h"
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
    // Non-empty: one line of debug text drawn over the frame (frame statistics).
    std::string overlayText;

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
    // Draw calls of the last frame, scene and UI.
    int drawCalls() const { return drawCalls_; }
    // Triangles of the last frame's lit meshes as submitted, before back faces are dropped. Mesa's
    // llvmpipe shades and sets them up on the calling thread, so on it they, more than the frame's
    // size, set the frame's time.
    int meshTriangles() const { return meshTriangles_; }
    // Meshes of the last frame skipped as wholly outside the camera's view.
    int culledMeshes() const { return culledMeshes_; }
    // The driver's GL_RENDERER text, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& glRenderer() const { return glRenderer_; }
    // Per-pass frame times; off until `enabled` is set (see GlPassTimes).
    GlPassTimes& passTimes();

    // Samples per pixel for automatic multisampling on the GPU named `glRenderer`: none on a software
    // rasteriser (Mesa's llvmpipe and softpipe, SwiftShader, Microsoft's GDI renderer), where every
    // sample is shaded on the CPU and 4x costs up to twice the frame; 4 on real GPUs.
    static int DefaultSamples(std::string_view glRenderer);

    // The assets folder of this source tree, or SAWFLY_ASSETS_DIR when set.
    static std::filesystem::path DefaultAssetsFolder();

private:
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlUiRenderer> ui_;
    RenderTarget target_;
    std::string glRenderer_;
    uint64_t frames_ = 0;
    int drawCalls_ = 0;
    int meshTriangles_ = 0;
    int culledMeshes_ = 0;
};

}  // namespace sf
