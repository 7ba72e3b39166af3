/*
 * Renders one frame of the engine into target_, an offscreen target, and counts what it cost.
 * Render sizes and clears the target, draws the scene through the main camera, then the UI and the
 * overlay text on top, and resolves the result; Present is a separate step that blits it to the
 * window. The scene and UI renderers share one GlResources, which also holds the mesh cache and
 * the pass timer.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlUiRenderer.h"

namespace sf {

// The scene and UI renderers are built from *resources_, so resources_ must be declared ahead of
// them: members initialise in declaration order. A GL context must already be current.
GlRenderer::GlRenderer(std::filesystem::path assetsFolder)
    : resources_(std::make_unique<GlResources>(std::move(assetsFolder))),
      scene_(std::make_unique<GlSceneRenderer>(*resources_, options)),
      ui_(std::make_unique<GlUiRenderer>(*resources_)) {
    if (const GLubyte* name = glGetString(GL_RENDERER))
        glRenderer_ = reinterpret_cast<const char*>(name);
}

GlRenderer::~GlRenderer() = default;

std::filesystem::path GlRenderer::DefaultAssetsFolder() {
    // An empty variable counts as unset and falls through to the source tree.
    if (const char* dir = std::getenv("SAWFLY_ASSETS_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets";
}

int GlRenderer::DefaultSamples(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These rasterise on the CPU, where every extra sample costs processor time. A name containing
    // "llvmpipe" in any letter case gives 0, an unlisted one 4.
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "swrast", "gdi generic"}) {
        if (name.find(software) != std::string::npos)
            return 0;
    }
    return 4;
}

void GlRenderer::Render(Engine& engine) {
    const int width = engine.screen().width();
    const int height = engine.screen().height();
    const int samples = options.maxSamples == GlRenderOptions::kAutomaticSamples ? DefaultSamples(glRenderer_)
                                                                                 : options.maxSamples;
    target_.Resize(width, height, samples);
    // These counters run on from frame to frame, so the values taken here are subtracted at the
    // end: 1000 before and 1040 after means 40 for this frame.
    const uint64_t streamDraws = resources_->stream.drawCalls();
    const uint64_t meshDraws = scene_->meshDrawCalls();
    const uint64_t triangles = scene_->meshTriangles();
    const uint64_t culled = scene_->culled();
    GlPassTimes& times = resources_->passTimes;
    times.Begin();
    target_.BindForDrawing();
    Camera* camera = Camera::main();
    const Color clear = camera != nullptr ? camera->backgroundColor : Color(0.12f, 0.13f, 0.16f, 1.0f);
    // glClear obeys the depth mask; if an earlier pass left it off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    times.Mark(GlPassTimes::kClear);
    if (camera != nullptr)
        scene_->Draw(engine, *camera, width, height);
    ui_->Draw(engine, width, height);
    ui_->DrawOverlay(overlayText, width, height);
    times.Mark(GlPassTimes::kUi);
    // Comes after the drawing, since it may erase entries that draws point to.
    resources_->meshes.EndFrame();
    target_.Resolve();
    times.Mark(GlPassTimes::kResolve);
    drawCalls_ =
        static_cast<int>(resources_->stream.drawCalls() - streamDraws + scene_->meshDrawCalls() - meshDraws);
    meshTriangles_ = static_cast<int>(scene_->meshTriangles() - triangles);
    culledMeshes_ = static_cast<int>(scene_->culled() - culled);
    ++frames_;
}

GlPassTimes& GlRenderer::passTimes() {
    return resources_->passTimes;
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
    target_.BlitToWindow(windowWidth, windowHeight);
}

}  // namespace sf
