#include "platform/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlPassTimes.h"
#include "platform/render/gl/GlResources.h"
#include "platform/scene/Transform.h"

namespace sf {

namespace {

using MeshDraw = GlSceneRenderer::MeshDraw;

enum Mode { kStandard = 0, kUnlit = 1, kGlow = 2, kCutout = 3 };

Mode ModeOf(const Material& m) {
    const std::string& s = m.shader;
    if (s == "Unlit")
        return kUnlit;
    if (s == "Glow" || s == "Fresnel" || m.HasProperty("_FresnelColor"))
        return kGlow;
    if (s == "Cutout" || s == "SeeThrough" || m.HasProperty("_CutoutPos"))
        return kCutout;
    return kStandard;
}

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Opaque draws go front to back so the depth test rejects hidden fragments before shading them
// (fragment work is what a fill-bound GPU pays for), but only in coarse bands: within a band, draws
// that share a shader mode, material and mesh follow one another and skip the state between them.
constexpr float kOpaqueBandDepth = 4.0f;

bool DrawsBefore(const MeshDraw& a, const MeshDraw& b) {
    const int bandA = static_cast<int>(std::floor(std::max(a.depth, 0.0f) / kOpaqueBandDepth));
    const int bandB = static_cast<int>(std::floor(std::max(b.depth, 0.0f) / kOpaqueBandDepth));
    if (bandA != bandB)
        return bandA < bandB;
    const int modeA = a.material != nullptr ? ModeOf(*a.material) : kStandard;
    const int modeB = b.material != nullptr ? ModeOf(*b.material) : kStandard;
    if (modeA != modeB)
        return modeA < modeB;
    if (a.material != b.material)
        return std::less<const Material*>()(a.material, b.material);
    if (a.mesh != b.mesh)
        return std::less<const Mesh*>()(a.mesh, b.mesh);
    return a.depth < b.depth;
}

GlVertex V(const glm::vec3& p, const glm::vec2& uv, const glm::vec4& color) {
    GlVertex v;
    v.position = p;
    v.uv = uv;
    v.color = color;
    return v;
}

}  // namespace

void GlSceneRenderer::SetUpLit(ShaderProgram& p, const View& view) {
    p.Use();
    glm::vec3 direction = glm::normalize(glm::vec3(-0.35f, -0.85f, 0.45f));
    glm::vec3 lightColor(1.0f, 0.97f, 0.92f);
    glm::vec3 ambient(0.42f, 0.46f, 0.55f);
    if (Light* light = Light::Find()) {
        direction = light->direction();
        lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        ambient = glm::vec3(light->ambient.r, light->ambient.g, light->ambient.b);
    }
    p.Set("uViewProjection", view.viewProjection);
    p.Set("uLightDirection", direction);
    p.Set("uLightColor", lightColor);
    p.Set("uSkyAmbient", ambient);
    // Light bounced off the ground: warmer and darker than the sky.
    p.Set("uGroundAmbient", ambient * glm::vec3(0.75f, 0.68f, 0.6f));
    p.Set("uRim", options_.rim);
    p.Set("uCameraPosition", view.cameraPosition);
    p.Set("uFogColor", view.fogColor);
    p.Set("uFogRange", glm::vec2(options_.fogStart, options_.fogEnd));
    p.Set("uViewportSize", view.viewport);
    p.Set("uMainTex", 0);
}

void GlSceneRenderer::SetUpFlat(const View& view, bool fog) {
    ShaderProgram& p = gl_.flat;
    p.Use();
    p.Set("uViewProjection", view.viewProjection);
    p.Set("uColor", glm::vec4(1.0f));
    p.Set("uTexture", 0);
    p.Set("uAlphaTexture", 0);
    p.Set("uShape", 0);
    p.Set("uCameraPosition", view.cameraPosition);
    p.Set("uFogColor", view.fogColor);
    p.Set("uFogRange", fog ? glm::vec2(options_.fogStart, options_.fogEnd) : glm::vec2(0.0f));
}

void GlSceneRenderer::ApplyMaterial(ShaderProgram& p, const Material* material, bool hasNormals) {
    // A renderer without a material draws in a neutral grey: white would burn out under the key
    // light plus ambient and hide the mesh's form.
    static const Material kDefault = [] {
        Material m;
        m.SetColor(Material::kColor, Color(0.72f, 0.72f, 0.74f, 1.0f));
        return m;
    }();
    const Material& m = material != nullptr ? *material : kDefault;
    const Mode mode = ModeOf(m);
    p.Set("uMode", static_cast<int>(mode));
    p.Set("uHasNormals", hasNormals ? 1 : 0);
    p.Set("uColor", Vec(m.color()));
    const glm::vec2 scale = m.GetTextureScale(Material::kMainTex);
    const glm::vec2 offset = m.GetTextureOffset(Material::kMainTex);
    p.Set("uUvTransform", glm::vec4(scale, offset));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_.textures.Get(m.mainTexture().get()));
    if (mode == kGlow) {
        p.Set("uFresnelColor", Vec(m.GetColor("_FresnelColor")));
        p.Set("uInnerGlow", m.HasProperty("_InnerGlow") ? Vec(m.GetColor("_InnerGlow")) : glm::vec4(0.0f));
    }
    if (mode == kCutout) {
        const glm::vec4 pos = m.GetVector("_CutoutPos");
        p.Set("uCutoutPos", glm::vec2(pos.x, pos.y));
        p.Set("uCutoutSize", m.GetFloat("_CutoutSize"));
        p.Set("uFalloffSize", m.GetFloat("_FalloffSize"));
    }
    if (m.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void GlSceneRenderer::Draw(Engine& engine, Camera& camera, int width, int height) {
    View view;
    const glm::mat4 viewMatrix = camera.worldToCameraMatrix();
    view.viewProjection = camera.projectionMatrix() * viewMatrix;
    view.cameraPosition = camera.transform().position();
    view.cameraRight = camera.transform().right();
    view.cameraUp = camera.transform().up();
    view.fogColor = glm::vec3(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b);
    view.viewport = glm::vec2(static_cast<float>(width), static_cast<float>(height));

    const ViewFrustum frustum(view.viewProjection);
    std::vector<MeshDraw>& opaque = opaque_;
    std::vector<MeshDraw>& transparent = transparent_;
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* renderer : engine.scenes().FindActiveComponents<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled())
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->mesh)
            continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        if (options_.cullOutOfView && !frustum.Intersects(filter->mesh->bounds(), model)) {
            ++culled_;
            continue;
        }
        const float depth = (viewMatrix * model[3]).z;
        const auto& materials = renderer->sharedMaterials;
        if (materials.empty())
            opaque.push_back({filter->mesh.get(), nullptr, model, depth});
        for (const auto& material : materials) {
            const bool blended = material && (material->transparent || ModeOf(*material) == kCutout);
            (blended ? transparent : opaque).push_back({filter->mesh.get(), material.get(), model, depth});
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Opaque draws never see through: their program has no discard, so depth is tested before
    // shading and the front-to-back order saves the hidden fragments' work.
    ShaderProgram* lit = &gl_.litOpaque;
    SetUpLit(*lit, view);
    // State carried from one mesh draw to the next within a pass; a draw sets only what differs.
    const GlMeshCache::Entry* boundMesh = nullptr;
    const Material* appliedMaterial = nullptr;
    bool materialApplied = false;
    bool appliedNormals = false;
    GLenum frontFace = 0;
    auto drawMesh = [&](const MeshDraw& d) {
        const GlMeshCache::Entry* entry = gl_.meshes.Get(*d.mesh);
        if (entry == nullptr)
            return;
        if (!materialApplied || d.material != appliedMaterial || entry->hasNormals != appliedNormals) {
            ApplyMaterial(*lit, d.material, entry->hasNormals);
            appliedMaterial = d.material;
            appliedNormals = entry->hasNormals;
            materialApplied = true;
        }
        const glm::mat3 basis(d.model);
        lit->Set("uModel", d.model);
        lit->Set("uNormalMatrix", glm::inverseTranspose(basis));
        // Meshes wind clockwise; a mirrored object (odd number of negative scales) reverses it.
        const GLenum face = glm::determinant(basis) < 0.0f ? GL_CCW : GL_CW;
        if (face != frontFace) {
            glFrontFace(face);
            frontFace = face;
        }
        if (entry != boundMesh) {
            glBindVertexArray(entry->vao);
            boundMesh = entry;
        }
        glDrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
        ++meshDrawCalls_;
    };
    auto endPass = [&] {
        glBindVertexArray(0);
        boundMesh = nullptr;
        materialApplied = false;
        frontFace = 0;
    };
    std::sort(opaque.begin(), opaque.end(), DrawsBefore);
    for (const MeshDraw& d : opaque)
        drawMesh(d);
    endPass();
    gl_.passTimes.Mark(GlPassTimes::kOpaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    DrawShadows(engine, view);
    gl_.passTimes.Mark(GlPassTimes::kShadows);

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    if (!transparent.empty()) {
        lit = &gl_.lit;
        SetUpLit(*lit, view);
        for (const MeshDraw& d : transparent)
            drawMesh(d);
        endPass();
    }
    gl_.passTimes.Mark(GlPassTimes::kTransparent);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    DrawLines(engine, view);
    DrawParticles(engine, view);
    glDepthMask(GL_TRUE);
    if (options_.gizmos)
        DrawDebug(engine, view);
    glFrontFace(GL_CCW);
    gl_.passTimes.Mark(GlPassTimes::kEffects);
}

void GlSceneRenderer::DrawShadows(Engine& engine, const View& view) {
    GlStreamBuffer& s = gl_.stream;
    s.Clear();
    for (Renderer* renderer : engine.scenes().FindActiveComponents<Renderer>()) {
        if (!renderer->blobShadow || !renderer->isActiveAndEnabled())
            continue;
        const glm::vec3 at = renderer->transform().position();
        float radius = 0.5f;
        if (const MeshFilter* filter = renderer->GetComponent<MeshFilter>(); filter && filter->mesh) {
            const glm::vec3 size =
                glm::abs(filter->mesh->bounds().extents * renderer->transform().lossyScale());
            radius = std::max(size.x, size.z) * 1.25f + 0.05f;
        }
        const float height = at.y - options_.groundHeight;
        if (height < -0.5f)
            continue;
        // Higher objects cast a wider, fainter shadow.
        const float spread = radius * (1.0f + std::max(height, 0.0f) * 0.15f);
        const float alpha = 0.42f / (1.0f + std::max(height, 0.0f) * 0.35f);
        const float y = options_.groundHeight + 0.015f;
        const glm::vec4 c(0.05f, 0.06f, 0.12f, alpha);
        s.AddQuad(
            V({at.x - spread, y, at.z - spread}, {0, 0}, c), V({at.x - spread, y, at.z + spread}, {0, 1}, c),
            V({at.x + spread, y, at.z + spread}, {1, 1}, c), V({at.x + spread, y, at.z - spread}, {1, 0}, c));
    }
    if (s.indices.empty())
        return;
    SetUpFlat(view, false);
    gl_.flat.Set("uShape", 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_.textures.white());
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    s.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlSceneRenderer::DrawLines(Engine& engine, const View& view) {
    bool setUp = false;
    for (LineRenderer* line : engine.scenes().FindActiveComponents<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2)
            continue;
        const glm::mat4 model =
            line->useWorldSpace ? glm::mat4(1.0f) : line->transform().localToWorldMatrix();
        std::vector<glm::vec3> points;
        for (const glm::vec3& p : line->positions)
            points.push_back(glm::vec3(model * glm::vec4(p, 1.0f)));
        if (line->loop)
            points.push_back(points.front());
        const Material* material = line->sharedMaterial();
        const glm::vec4 tint = material ? Vec(material->color()) : glm::vec4(1.0f);
        GlStreamBuffer& s = gl_.stream;
        s.Clear();
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
            glm::vec3 side = glm::cross(tangent, view.cameraPosition - points[i]);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : view.cameraUp;
            const float half = line->WidthAt(t) * 0.5f;
            const glm::vec4 c = tint * glm::mix(Vec(line->startColor), Vec(line->endColor), t);
            s.vertices.push_back(V(points[i] - side * half, {t, 0}, c));
            s.vertices.push_back(V(points[i] + side * half, {t, 1}, c));
            if (i > 0) {
                const uint32_t b = static_cast<uint32_t>(i * 2);
                for (uint32_t k : {b - 2, b - 1, b + 1, b - 2, b + 1, b})
                    s.indices.push_back(k);
            }
        }
        if (!setUp) {
            SetUpFlat(view, true);
            setUp = true;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gl_.textures.Get(material ? material->mainTexture().get() : nullptr));
        s.Draw();
    }
}

void GlSceneRenderer::DrawParticles(Engine& engine, const View& view) {
    GlStreamBuffer& s = gl_.stream;
    bool setUp = false;
    for (ParticleSystem* system : engine.scenes().FindActiveComponents<ParticleSystem>()) {
        if (!system->isActiveAndEnabled() || system->particles().empty())
            continue;
        s.Clear();
        const glm::vec4 tint = system->material ? Vec(system->material->color()) : glm::vec4(1.0f);
        // Back to front so soft edges blend over one another correctly.
        std::vector<const ParticleSystem::Particle*> order;
        for (const auto& p : system->particles())
            order.push_back(&p);
        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
            return glm::distance(a->position, view.cameraPosition) >
                   glm::distance(b->position, view.cameraPosition);
        });
        for (const ParticleSystem::Particle* p : order) {
            const float life = p->lifetime > 0.0f ? std::clamp(p->age / p->lifetime, 0.0f, 1.0f) : 1.0f;
            glm::vec4 c = tint * Vec(p->color);
            c.w *= 1.0f - life * life;
            const float h = p->size * 0.5f * (1.0f - 0.3f * life);
            const glm::vec3 r = view.cameraRight * h;
            const glm::vec3 u = view.cameraUp * h;
            s.AddQuad(V(p->position - r - u, {0, 0}, c), V(p->position - r + u, {0, 1}, c),
                      V(p->position + r + u, {1, 1}, c), V(p->position + r - u, {1, 0}, c));
        }
        if (!setUp) {
            SetUpFlat(view, true);
            gl_.flat.Set("uShape", 1);
            setUp = true;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      gl_.textures.Get(system->material ? system->material->mainTexture().get() : nullptr));
        s.Draw();
    }
}

void GlSceneRenderer::DrawDebug(Engine& engine, const View& view) {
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
                const glm::vec3 h = shape.b * 0.5f;
                for (int e = 0; e < 12; ++e) {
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
    SetUpFlat(view, false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_.textures.white());
    glDisable(GL_DEPTH_TEST);
    gl_.flat.Set("uShape", 1);
    s.Draw();
    gl_.flat.Set("uShape", 0);
    s.Clear();
    s.vertices = std::move(lineVertices);
    s.indices = std::move(lineIndices);
    s.Draw(true);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace sf
