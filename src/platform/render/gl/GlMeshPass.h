#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlRenderOptions.h"
#include "platform/render/gl/GlView.h"

namespace sf {

class GlResources;
class Material;
class Mesh;
class Renderer;
class ShaderProgram;
class ViewFrustum;

// The lit meshes of one frame: gathered from the scene with those out of view skipped, split into
// opaque and blended draws, and drawn with the lit program variant each needs (shaders::LitFeature),
// a draw setting only the state that differs from the one before it.
class GlMeshPass {
public:
    // One mesh with one material, placed.
    struct Draw {
        const Mesh* mesh;
        const GlMeshCache::Entry* entry;
        const Material* material;  // nullptr: the neutral default
        glm::mat4 model;
        float depth;  // distance in front of the camera along its view axis
        unsigned features;
    };

    GlMeshPass(GlResources& resources, const GlRenderOptions& options) : gl_(resources), options_(options) {}

    // Gathers the frame's draws from the scene's active `renderers` (the mesh renderers among them),
    // measuring their depth with the camera's `worldToCamera` matrix, and
    // the scene's light. `viewport`: the frame's size in pixels.
    void Gather(const std::vector<Renderer*>& renderers, const glm::mat4& worldToCamera,
                const ViewFrustum& frustum, const glm::vec2& viewport);
    // Opaque draws, roughly front to back in bands (grouped by program, material and mesh), with
    // depth written; blending off.
    void DrawOpaque(const GlView& view);
    // Blended draws back to front over what is drawn; blending as set by the caller.
    void DrawBlended(const GlView& view);

    // Mesh draw calls issued, the triangles they submitted and meshes skipped as out of view, since
    // construction.
    uint64_t drawCalls() const { return drawCalls_; }
    uint64_t triangles() const { return triangles_; }
    uint64_t culled() const { return culled_; }

private:
    void DrawAll(const std::vector<Draw>& draws, const GlView& view);
    void SetUpFrame(ShaderProgram& program, const GlView& view);
    void ApplyMaterial(ShaderProgram& program, const Draw& draw);

    // The scene's light, or the default one without a Light.
    struct Lighting {
        glm::vec3 direction = glm::normalize(glm::vec3(-0.35f, -0.85f, 0.45f));
        glm::vec3 color{1.0f, 0.97f, 0.92f};
        glm::vec3 ambient{0.42f, 0.46f, 0.55f};
    };

    GlResources& gl_;
    const GlRenderOptions& options_;
    Lighting lighting_;
    // Kept between frames so gathering does not allocate.
    std::vector<Draw> opaque_;
    std::vector<Draw> blended_;
    uint64_t drawCalls_ = 0;
    uint64_t triangles_ = 0;
    uint64_t culled_ = 0;
};

}  // namespace sf
