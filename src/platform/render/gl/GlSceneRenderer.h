#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DebugDraw.h"
#include "platform/render/gl/GlRenderOptions.h"

namespace sf {

class Camera;
class Engine;
class GlResources;
class Material;
class Mesh;
class ShaderProgram;

// Draws the 3D part of a frame as seen by one camera into the bound framebuffer: opaque meshes
// (roughly front to back, grouped by shader, material and mesh), blob shadows, transparent meshes
// back to front, line ribbons, particle billboards, then debug
// shapes when gizmos are on. Reads the scene only.
class GlSceneRenderer {
public:
    GlSceneRenderer(GlResources& resources, const GlRenderOptions& options)
        : gl_(resources), options_(options) {}

    // `width` x `height`: the framebuffer's size in pixels.
    // Meshes wholly outside the camera's view are skipped.
    void Draw(Engine& engine, Camera& camera, int width, int height);

    // Mesh draw calls issued and meshes skipped as out of view, since construction.
    uint64_t meshDrawCalls() const { return meshDrawCalls_; }
    uint64_t culled() const { return culled_; }

    // Frame-wide uniforms, set once per program per frame.
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 cameraRight{1, 0, 0};
        glm::vec3 cameraUp{0, 1, 0};
        glm::vec3 fogColor{0.0f};
        glm::vec2 viewport{1.0f};
    };

    // One mesh with one material, placed.
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float depth;  // distance in front of the camera along its view axis
    };

private:
    void SetUpLit(ShaderProgram& program, const View& view);
    void SetUpFlat(const View& view, bool fog);
    void ApplyMaterial(ShaderProgram& program, const Material* material, bool hasNormals);
    void DrawShadows(Engine& engine, const View& view);
    void DrawLines(Engine& engine, const View& view);
    void DrawParticles(Engine& engine, const View& view);
    void DrawDebug(Engine& engine, const View& view);

    GlResources& gl_;
    const GlRenderOptions& options_;
    DebugDraw debug_;
    // Kept between frames so collecting draws does not allocate.
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparent_;
    uint64_t meshDrawCalls_ = 0;
    uint64_t culled_ = 0;
};

}  // namespace sf
