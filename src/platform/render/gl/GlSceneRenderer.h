#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DebugDraw.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlRenderOptions.h"
#include "platform/render/gl/GlView.h"

namespace sf {

class Camera;
class Engine;
class GlResources;
class Renderer;
class ShaderProgram;

// Draws the 3D part of a frame as seen by one camera into the bound framebuffer: opaque meshes
// (GlMeshPass), blob shadows, blended meshes back to front, line ribbons, particle billboards, then
// debug shapes when gizmos are on. Reads the scene only.
class GlSceneRenderer {
public:
    GlSceneRenderer(GlResources& resources, const GlRenderOptions& options)
        : gl_(resources), options_(options), meshes_(resources, options) {}

    // `width` x `height`: the framebuffer's size in pixels.
    // Meshes wholly outside the camera's view are skipped.
    void Draw(Engine& engine, Camera& camera, int width, int height);

    // Mesh draw calls issued and meshes skipped as out of view, since construction.
    uint64_t meshDrawCalls() const { return meshes_.drawCalls(); }
    uint64_t meshTriangles() const { return meshes_.triangles(); }
    uint64_t culled() const { return meshes_.culled(); }

private:
    // Uses the flat program with `features` (shaders::FlatFeature) and sets the view's uniforms.
    ShaderProgram& UseFlat(const GlView& view, unsigned features);
    void DrawShadows(const GlView& view);
    void DrawLines(const GlView& view);
    void DrawParticles(Engine& engine, const GlView& view);
    void DrawDebug(Engine& engine, const GlView& view);

    GlResources& gl_;
    const GlRenderOptions& options_;
    GlMeshPass meshes_;
    DebugDraw debug_;
    // The frame's active renderers, found once for all passes.
    std::vector<Renderer*> renderers_;
};

}  // namespace sf
