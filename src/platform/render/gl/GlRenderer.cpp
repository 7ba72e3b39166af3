#include "platform/render/gl/GlRenderer.h"

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/render/gl/GlUiRenderer.h"

namespace sf {

GlRenderer::GlRenderer(std::filesystem::path assetsFolder)
    : resources_(std::make_unique<GlResources>(std::move(assetsFolder))),
      scene_(std::make_unique<GlSceneRenderer>(*resources_, options)),
      ui_(std::make_unique<GlUiRenderer>(*resources_)) {}

GlRenderer::~GlRenderer() = default;

std::filesystem::path GlRenderer::DefaultAssetsFolder() {
    if (const char* dir = std::getenv("SAWFLY_ASSETS_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets";
}

void GlRenderer::Render(Engine& engine) {
    const int width = engine.screen().width();
    const int height = engine.screen().height();
    target_.Resize(width, height, options.maxSamples);
    target_.BindForDrawing();
    Camera* camera = Camera::main();
    const Color clear = camera != nullptr ? camera->backgroundColor : Color(0.12f, 0.13f, 0.16f, 1.0f);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr)
        scene_->Draw(engine, *camera, width, height);
    ui_->Draw(engine, width, height);
    resources_->meshes.EndFrame();
    target_.Resolve();
    ++frames_;
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
    target_.BlitToWindow(windowWidth, windowHeight);
}

}  // namespace sf
