/*
 * Renders one camera's view as a fixed sequence of passes that share a depth buffer. Draw computes
 * the view and finds the active renderers once; the passes then read both. Apart from the meshes,
 * geometry is built on the CPU as world-space vertices in the shared stream buffer, which a pass
 * must clear, fill and draw before the next user takes it. Draw also hands GL state from pass to
 * pass, so the order matters: opaque meshes lay down depth first, and what blends is tested
 * against it afterwards.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlPassTimes.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/Shaders.h"
#include "platform/scene/Transform.h"

namespace sf {

namespace {

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

GlVertex V(const glm::vec3& p, const glm::vec2& uv, const glm::vec4& color) {
    GlVertex v;
    v.position = p;
    v.uv = uv;
    v.color = color;
    return v;
}

// A shadow as rings of vertices whose alpha follows its falloff: a fragment only blends, and only
// inside the ellipse. Drawn just above the ground so it does not fight with it.
constexpr int kShadowSegments = 16;
constexpr int kShadowRings = 5;
constexpr float kShadowLift = 0.015f;

// Appends one shadow as a triangle fan around the centre plus bands between neighbouring rings: 1
// + 5 * 16 = 81 vertices and 16 + 4 * 32 = 144 triangles. It only appends, so many shadows can
// share one draw call.
void AddShadow(GlStreamBuffer& s, const BlobShadow& shadow) {
    const glm::vec3 tint(0.05f, 0.06f, 0.12f);
    const float y = shadow.centre.y + kShadowLift;
    const uint32_t centre = static_cast<uint32_t>(s.vertices.size());
    s.vertices.push_back(V({shadow.centre.x, y, shadow.centre.z}, {}, glm::vec4(tint, shadow.alpha)));
    for (int ring = 1; ring <= kShadowRings; ++ring) {
        const float r = static_cast<float>(ring) / kShadowRings;
        const glm::vec4 c(tint, shadow.alpha * BlobShadow::Falloff(r));
        for (int k = 0; k < kShadowSegments; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / kShadowSegments;
            // The two axes are half-axes of the ellipse in the ground plane, so the last ring (r =
            // 1) lies on its edge. The second component of p goes to world z.
            const glm::vec2 p = (shadow.axisU * std::cos(angle) + shadow.axisW * std::sin(angle)) * r;
            s.vertices.push_back(V({shadow.centre.x + p.x, y, shadow.centre.z + p.y}, {}, c));
        }
    }
    // Index of vertex k on a ring counted from 1. The modulo joins a ring's end to its start:
    // at(1, 16) is at(1, 0), while at(2, 3) is centre + 20.
    auto at = [&](int ring, int k) {
        return centre + 1u + static_cast<uint32_t>((ring - 1) * kShadowSegments + k % kShadowSegments);
    };
    for (int k = 0; k < kShadowSegments; ++k) {
        for (uint32_t i : {centre, at(1, k), at(1, k + 1)})
            s.indices.push_back(i);
        for (int ring = 2; ring <= kShadowRings; ++ring) {
            for (uint32_t i : {at(ring - 1, k), at(ring, k), at(ring, k + 1), at(ring - 1, k),
                               at(ring, k + 1), at(ring - 1, k + 1)})
                s.indices.push_back(i);
        }
    }
}

}  // namespace

// Uploads only the uniforms that the chosen features need. With a texture feature, unit 0 is left
// active, so the caller can bind its texture straight after this call and before drawing.
ShaderProgram& GlSceneRenderer::UseFlat(const GlView& view, unsigned features) {
    ShaderProgram& p = gl_.Flat(features);
    p.Use();
    p.Set("uViewProjection", view.viewProjection);
    if (features & (shaders::kFlatTextured | shaders::kFlatCoverage)) {
        p.Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
    }
    if (features & shaders::kFlatFog) {
        p.Set("uCameraPosition", view.cameraPosition);
        p.Set("uFogColor", view.fogColor);
        p.Set("uFogRange", glm::vec2(options_.fogStart, options_.fogEnd));
    }
    return p;
}

void GlSceneRenderer::Draw(Engine& engine, Camera& camera, int width, int height) {
    GlView view;
    const glm::mat4 viewMatrix = camera.worldToCameraMatrix();
    view.viewProjection = camera.projectionMatrix() * viewMatrix;
    view.cameraPosition = camera.transform().position();
    view.cameraRight = camera.transform().right();
    view.cameraUp = camera.transform().up();
    view.fogColor = glm::vec3(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b);
    view.viewport = glm::vec2(static_cast<float>(width), static_cast<float>(height));

    // One walk over the scene finds what every pass draws.
    renderers_ = engine.scenes().FindActiveComponents<Renderer>();
    // Gather comes before both mesh passes, which draw what it sorted out. The frustum is taken
    // from the combined matrix, so it is in world space.
    meshes_.Gather(renderers_, viewMatrix, ViewFrustum(view.viewProjection), view.viewport);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    meshes_.DrawOpaque(view);
    gl_.passTimes.Mark(GlPassTimes::kOpaque);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a half-transparent fragment over
    // an opaque pixel gives 0.5 + 1 * 0.5 = 1. With the colour factors it would give 0.25 + 0.5 =
    // 0.75 and leave the target partly see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    DrawShadows(view);
    gl_.passTimes.Mark(GlPassTimes::kShadows);

    meshes_.DrawBlended(view);
    gl_.passTimes.Mark(GlPassTimes::kTransparent);
    // Switched off again after the mesh pass: ribbons and billboards are single sheets whose
    // winding depends on the view, so neither side may be dropped.
    glDisable(GL_CULL_FACE);
    // Ribbons and particles are still hidden by nearer meshes, but write no depth, so a soft edge
    // cannot cut out what is drawn behind it later.
    glDepthMask(GL_FALSE);
    DrawLines(view);
    DrawParticles(engine, view);
    // Must be on again by the end of the frame, since glClear leaves the depth buffer alone while
    // the mask is off.
    glDepthMask(GL_TRUE);
    if (options_.gizmos)
        DrawDebug(engine, view);
    glFrontFace(GL_CCW);
    gl_.passTimes.Mark(GlPassTimes::kEffects);
}

// Collects the shadows of all renderers into one buffer and draws them together, since they need
// no texture and share one program.
void GlSceneRenderer::DrawShadows(const GlView& view) {
    GlStreamBuffer& s = gl_.stream;
    s.Clear();
    for (const Renderer* renderer : renderers_) {
        if (!renderer->blobShadow || !renderer->isActiveAndEnabled())
            continue;
        if (const std::optional<BlobShadow> shadow = BlobShadow::Of(*renderer, options_.groundHeight))
            AddShadow(s, *shadow);
    }
    // Leaves before any GL state is touched.
    if (s.indices.empty())
        return;
    UseFlat(view, 0);
    // Shadows leave no depth behind, so overlapping ones both blend and later passes are not
    // tested against them.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadow towards the camera in depth, on top of its small lift, which
    // alone is too little at a distance or at a flat angle.
    glPolygonOffset(-1.0f, -4.0f);
    s.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Draws each line as a strip of quads turned towards the camera, with one draw call per line
// because the tint and texture come from its own material.
void GlSceneRenderer::DrawLines(const GlView& view) {
    for (Renderer* renderer : renderers_) {
        const LineRenderer* line = dynamic_cast<const LineRenderer*>(renderer);
        if (line == nullptr || !line->isActiveAndEnabled() || line->positionCount() < 2)
            continue;
        const glm::mat4 model =
            line->useWorldSpace ? glm::mat4(1.0f) : line->transform().localToWorldMatrix();
        std::vector<glm::vec3> points;
        for (const glm::vec3& p : line->positions)
            points.push_back(glm::vec3(model * glm::vec4(p, 1.0f)));
        // Repeating the first point closes the loop with an ordinary last segment; a square of 4
        // points becomes 5 points and 4 segments.
        if (line->loop)
            points.push_back(points.front());
        const Material* material = line->sharedMaterial();
        const glm::vec4 tint = material ? Vec(material->color()) : glm::vec4(1.0f);
        GlStreamBuffer& s = gl_.stream;
        s.Clear();
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            // Width and colour follow the point's index, not the distance along the line: 4 points
            // get t = 0, 1/3, 2/3 and 1 however they are spaced. The division needs n to be at
            // least 2.
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The direction at an inner point runs from its previous to its next neighbour, which
            // smooths the corner; at the ends it is the single adjoining segment.
            const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
            glm::vec3 side = glm::cross(tangent, view.cameraPosition - points[i]);
            const float len = glm::length(side);
            // The cross product vanishes when the line points straight at the camera or
            // neighbouring points coincide. Dividing by that length would give unusable vertices,
            // so the camera's up vector steps in.
            side = len > 1e-6f ? side / len : view.cameraUp;
            const float half = line->WidthAt(t) * 0.5f;
            const glm::vec4 c = tint * glm::mix(Vec(line->startColor), Vec(line->endColor), t);
            s.vertices.push_back(V(points[i] - side * half, {t, 0}, c));
            s.vertices.push_back(V(points[i] + side * half, {t, 1}, c));
            if (i > 0) {
                // Each point adds two vertices, and from the second point on they are joined to
                // the previous pair. For i = 1, b is 2 and the triangles are 0, 1, 3 and 0, 3, 2.
                const uint32_t b = static_cast<uint32_t>(i * 2);
                for (uint32_t k : {b - 2, b - 1, b + 1, b - 2, b + 1, b})
                    s.indices.push_back(k);
            }
        }
        const Texture* texture = material ? material->mainTexture().get() : nullptr;
        UseFlat(view, shaders::kFlatFog | (texture != nullptr ? shaders::kFlatTextured : 0u));
        if (texture != nullptr)
            glBindTexture(GL_TEXTURE_2D, gl_.textures.Get(texture));
        s.Draw();
    }
}

// Turns each particle into a camera-facing quad, with one draw call per system. Depth sorting is
// within a system only; systems are drawn in the order they are found.
void GlSceneRenderer::DrawParticles(Engine& engine, const GlView& view) {
    GlStreamBuffer& s = gl_.stream;
    for (ParticleSystem* system : engine.scenes().FindActiveComponents<ParticleSystem>()) {
        if (!system->isActiveAndEnabled() || system->particles().empty())
            continue;
        s.Clear();
        const glm::vec4 tint = system->material ? Vec(system->material->color()) : glm::vec4(1.0f);
        // Back to front so soft edges blend over one another correctly.
        std::vector<const ParticleSystem::Particle*> order;
        for (const auto& p : system->particles())
            order.push_back(&p);
        // Sorts pointers, so the system's own particle list keeps its order.
        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
            return glm::distance(a->position, view.cameraPosition) >
                   glm::distance(b->position, view.cameraPosition);
        });
        for (const ParticleSystem::Particle* p : order) {
            // Age as a fraction of the lifetime. A lifetime of zero or less counts as fully aged,
            // which avoids the division and makes the particle invisible.
            const float life = p->lifetime > 0.0f ? std::clamp(p->age / p->lifetime, 0.0f, 1.0f) : 1.0f;
            glm::vec4 c = tint * Vec(p->color);
            // Fades slowly at first and fast at the end: at half its life a particle keeps 1 -
            // 0.25 = 0.75 of its alpha and, below, 0.85 of its size. At the end it has no alpha
            // and 0.7 of its size.
            c.w *= 1.0f - life * life;
            const float h = p->size * 0.5f * (1.0f - 0.3f * life);
            const glm::vec3 r = view.cameraRight * h;
            const glm::vec3 u = view.cameraUp * h;
            s.AddQuad(V(p->position - r - u, {0, 0}, c), V(p->position - r + u, {0, 1}, c),
                      V(p->position + r + u, {1, 1}, c), V(p->position + r - u, {1, 0}, c));
        }
        const Texture* texture = system->material ? system->material->mainTexture().get() : nullptr;
        UseFlat(view, shaders::kFlatSoftDot | shaders::kFlatFog |
                          (texture != nullptr ? shaders::kFlatTextured : 0u));
        if (texture != nullptr)
            glBindTexture(GL_TEXTURE_2D, gl_.textures.Get(texture));
        s.Draw();
    }
}

// Discs go straight into the stream buffer as triangles, while line segments wait in local
// vectors, because one draw call takes only one kind of primitive.
void GlSceneRenderer::DrawDebug(Engine& engine, const GlView& view) {
    debug_.Gather(engine.scenes());
    if (debug_.shapes().empty())
        return;
    GlStreamBuffer& s = gl_.stream;
    s.Clear();
    std::vector<uint32_t> lineIndices;
    std::vector<GlVertex> lineVertices;
    auto line = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec4& c) {
        lineIndices.push_back(static_cast<uint32_t>(lineVertices.size()));
        lineVertices.push_back(V(a, {}, c));
        lineIndices.push_back(static_cast<uint32_t>(lineVertices.size()));
        lineVertices.push_back(V(b, {}, c));
    };
    constexpr int kSegments = 20;
    for (const DebugDraw::Shape& shape : debug_.shapes()) {
        const glm::vec4 c = Vec(shape.color);
        switch (shape.kind) {
            case DebugDraw::Kind::Line:
                line(shape.a, shape.b, c);
                break;
            case DebugDraw::Kind::Sphere: {
                // A camera-facing disc reads as a solid sphere at debug sizes.
                const glm::vec3 r = view.cameraRight * shape.radius;
                const glm::vec3 u = view.cameraUp * shape.radius;
                s.AddQuad(V(shape.a - r - u, {0, 0}, c), V(shape.a - r + u, {0, 1}, c),
                          V(shape.a + r + u, {1, 1}, c), V(shape.a + r - u, {1, 0}, c));
                break;
            }
            case DebugDraw::Kind::WireSphere:
                // Three circles, one around each axis, of 20 segments each. For axis 0 the points
                // lie in the y-z plane.
                for (int axis = 0; axis < 3; ++axis) {
                    for (int k = 0; k < kSegments; ++k) {
                        auto at = [&](int i) {
                            const float a = 6.2831853f * static_cast<float>(i) / kSegments;
                            glm::vec3 p(0.0f);
                            p[(axis + 1) % 3] = std::cos(a) * shape.radius;
                            p[(axis + 2) % 3] = std::sin(a) * shape.radius;
                            return shape.a + p;
                        };
                        line(at(k), at(k + 1), c);
                    }
                }
                break;
            case DebugDraw::Kind::WireCube: {
                // For a cube, b holds the full edge lengths and a the centre.
                const glm::vec3 h = shape.b * 0.5f;
                for (int e = 0; e < 12; ++e) {
                    // Four edges run along each axis, and the two low bits of e choose the signs
                    // on the other two. For e = 6 the axis is y, z is negative and x is positive.
                    const int axis = e / 4;
                    glm::vec3 a(0.0f);
                    a[(axis + 1) % 3] = (e & 1) ? h[(axis + 1) % 3] : -h[(axis + 1) % 3];
                    a[(axis + 2) % 3] = (e & 2) ? h[(axis + 2) % 3] : -h[(axis + 2) % 3];
                    glm::vec3 b = a;
                    a[axis] = -h[axis];
                    b[axis] = h[axis];
                    line(shape.a + a, shape.a + b, c);
                }
                break;
            }
        }
    }
    // Debug shapes show through the scene, so a collider inside a mesh stays visible.
    glDisable(GL_DEPTH_TEST);
    UseFlat(view, shaders::kFlatSoftDot);
    s.Draw();
    UseFlat(view, 0);
    s.Clear();
    // The discs are already drawn, so the buffer can take over the line vectors without a copy.
    s.vertices = std::move(lineVertices);
    s.indices = std::move(lineIndices);
    s.Draw(true);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace sf
