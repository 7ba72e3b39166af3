#pragma once

#include <glm/glm.hpp>

#include "platform/render/DebugDraw.h"
#include "platform/render/gl/GlRenderOptions.h"

namespace sf {

class Camera;
class Engine;
class GlResources;
class Material;

// Draws the 3D part of a frame as seen by one camera into the bound framebuffer: opaque meshes,
// blob shadows, transparent meshes back to front, line ribbons, particle billboards, then debug
// shapes when gizmos are on. Reads the scene only.
class GlSceneRenderer {
public:
    GlSceneRenderer(GlResources& resources, const GlRenderOptions& options)
        : gl_(resources), options_(options) {}

    // `width` x `height`: the framebuffer's size in pixels.
    void Draw(Engine& engine, Camera& camera, int width, int height);

    // Frame-wide uniforms, set once per program per frame.
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 cameraRight{1, 0, 0};
        glm::vec3 cameraUp{0, 1, 0};
        glm::vec3 fogColor{0.0f};
        glm::vec2 viewport{1.0f};
    };

private:
    void SetUpLit(const View& view);
    void SetUpFlat(const View& view, bool fog);
    void ApplyMaterial(const Material* material, bool hasNormals);
    void DrawShadows(Engine& engine, const View& view);
    void DrawLines(Engine& engine, const View& view);
    void DrawParticles(Engine& engine, const View& view);
    void DrawDebug(Engine& engine, const View& view);

    GlResources& gl_;
    const GlRenderOptions& options_;
    DebugDraw debug_;
};

}  // namespace sf
