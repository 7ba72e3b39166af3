#include "platform/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/Shaders.h"
#include "platform/scene/Transform.h"

namespace sf {

namespace {

using Draw = GlMeshPass::Draw;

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

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// A renderer without a material draws in a neutral grey: white would burn out under the key light
// plus ambient and hide the mesh's form.
const Material& DefaultMaterial() {
    static const Material kDefault = [] {
        Material m;
        m.SetColor(Material::kColor, Color(0.72f, 0.72f, 0.74f, 1.0f));
        return m;
    }();
    return kDefault;
}

unsigned FeaturesOf(const Material* material, const GlMeshCache::Entry& entry, bool seeThrough) {
    unsigned features = 0;
    if (material != nullptr && material->mainTexture())
        features |= shaders::kLitTextured;
    if (seeThrough)
        features |= shaders::kLitSeeThrough;
    // A faceted copy's normals are its faces' own, which the back faces keep (they are lit as the
    // front faces' normals say, not turned round).
    if (material != nullptr && material->twoSided && !entry.faceted)
        features |= shaders::kLitTwoSided;
    return features;
}

// True when a see-through material's hole lies wholly outside a frame of `viewport` pixels and the
// material is otherwise opaque: it then looks the same drawn without blending, among the opaque
// draws. The hole is a circle in the frame's coordinates divided by its width (see the shader).
bool HoleIsOutside(const Material& m, const glm::vec2& viewport) {
    if (m.mainTexture() || m.color().a < 1.0f)
        return false;
    const glm::vec4 centre = m.GetVector("_CutoutPos");
    const float top = viewport.y / std::max(viewport.x, 1.0f);
    const float dx = std::max({0.0f - centre.x, 0.0f, centre.x - 1.0f});
    const float dy = std::max({0.0f - centre.y, 0.0f, centre.y - top});
    const float reach = m.GetFloat("_CutoutSize") + std::max(m.GetFloat("_FalloffSize"), 1e-4f);
    // A margin for the rounding of the fragments' own distances.
    return std::sqrt(dx * dx + dy * dy) > reach + 1e-3f;
}

// Opaque draws go front to back so the depth test rejects hidden fragments before shading them
// (fragment work is what a fill-bound GPU pays for), but only in coarse bands: within a band, draws
// that share a program, material and mesh follow one another and skip the state between them.
constexpr float kOpaqueBandDepth = 4.0f;

bool DrawsBefore(const Draw& a, const Draw& b) {
    const int bandA = static_cast<int>(std::floor(std::max(a.depth, 0.0f) / kOpaqueBandDepth));
    const int bandB = static_cast<int>(std::floor(std::max(b.depth, 0.0f) / kOpaqueBandDepth));
    if (bandA != bandB)
        return bandA < bandB;
    if (a.features != b.features)
        return a.features < b.features;
    if (a.material != b.material)
        return std::less<const Material*>()(a.material, b.material);
    if (a.mesh != b.mesh)
        return std::less<const Mesh*>()(a.mesh, b.mesh);
    return a.depth < b.depth;
}

}  // namespace

void GlMeshPass::Gather(const std::vector<Renderer*>& renderers, const glm::mat4& worldToCamera,
                        const ViewFrustum& frustum, const glm::vec2& viewport) {
    opaque_.clear();
    blended_.clear();
    lighting_ = Lighting{};
    if (const Light* light = Light::Find()) {
        lighting_.direction = light->direction();
        lighting_.color = Rgb(light->color) * light->intensity;
        lighting_.ambient = Rgb(light->ambient);
    }
    for (Renderer* candidate : renderers) {
        const MeshRenderer* renderer = dynamic_cast<const MeshRenderer*>(candidate);
        if (renderer == nullptr || !renderer->isActiveAndEnabled())
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->mesh)
            continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        if (options_.cullOutOfView && !frustum.Intersects(filter->mesh->bounds(), model)) {
            ++culled_;
            continue;
        }
        const GlMeshCache::Entry* entry = gl_.meshes.Get(*filter->mesh);
        if (entry == nullptr)
            continue;
        const float depth = (worldToCamera * model[3]).z;
        const Mesh* mesh = filter->mesh.get();
        const auto& materials = renderer->sharedMaterials;
        if (materials.empty())
            opaque_.push_back({mesh, entry, nullptr, model, depth, FeaturesOf(nullptr, *entry, false)});
        for (const auto& material : materials) {
            const bool cutout = material && ModeOf(*material) == kCutout;
            // A see-through wall with its hole out of the frame is drawn as an opaque one.
            const bool seeThrough = cutout && !(entry->opaque && HoleIsOutside(*material, viewport));
            const bool blended = material && (material->transparent || seeThrough);
            (blended ? blended_ : opaque_)
                .push_back({mesh, entry, material.get(), model, depth,
                            FeaturesOf(material.get(), *entry, seeThrough)});
        }
    }
}

void GlMeshPass::DrawOpaque(const GlView& view) {
    // Stable: draws the key leaves unordered (coplanar pieces of one mesh, where the later one wins
    // the depth test) keep the scene's order, whatever else is in view.
    std::stable_sort(opaque_.begin(), opaque_.end(), DrawsBefore);
    DrawAll(opaque_, view);
}

void GlMeshPass::DrawBlended(const GlView& view) {
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    DrawAll(blended_, view);
}

void GlMeshPass::SetUpFrame(ShaderProgram& p, const GlView& view) {
    const glm::vec3 direction = lighting_.direction;
    const glm::vec3 lightColor = lighting_.color;
    const glm::vec3 ambient = lighting_.ambient;
    p.Set("uViewProjection", view.viewProjection);
    p.Set("uToLight", -direction);
    p.Set("uLightColor", lightColor);
    p.Set("uSkyAmbient", ambient);
    // Light bounced off the ground: warmer and darker than the sky.
    p.Set("uGroundAmbient", ambient * glm::vec3(0.75f, 0.68f, 0.6f));
    p.Set("uRimColor", options_.rim * glm::mix(glm::vec3(1.0f), ambient, 0.3f));
    p.Set("uHighlightColor", lightColor * 0.12f);
    p.Set("uCameraPosition", view.cameraPosition);
    p.Set("uFogColor", view.fogColor);
    p.Set("uFogRange", glm::vec2(options_.fogStart, options_.fogEnd));
    p.Set("uViewportSize", view.viewport);
    p.Set("uMainTex", 0);
}

void GlMeshPass::ApplyMaterial(ShaderProgram& p, const Draw& draw) {
    const Material& m = draw.material != nullptr ? *draw.material : DefaultMaterial();
    const Mode mode = ModeOf(m);
    p.Set("uMode", static_cast<int>(mode));
    p.Set("uColor", Vec(m.color()));
    if (draw.features & shaders::kLitTextured) {
        const glm::vec2 scale = m.GetTextureScale(Material::kMainTex);
        const glm::vec2 offset = m.GetTextureOffset(Material::kMainTex);
        p.Set("uUvTransform", glm::vec4(scale, offset));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gl_.textures.Get(m.mainTexture().get()));
    }
    if (mode == kGlow) {
        p.Set("uFresnelColor", Rgb(m.GetColor("_FresnelColor")));
        // The inner colour may be far below zero (a dark core): it only ever adds light.
        p.Set("uInnerGlow", m.HasProperty("_InnerGlow")
                                ? glm::max(Rgb(m.GetColor("_InnerGlow")), glm::vec3(0.0f))
                                : glm::vec3(0.0f));
    }
    if (draw.features & shaders::kLitSeeThrough) {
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

void GlMeshPass::DrawAll(const std::vector<Draw>& draws, const GlView& view) {
    if (draws.empty())
        return;
    // State carried from one draw to the next; a draw sets only what differs.
    unsigned programsSetUp = 0;
    ShaderProgram* program = nullptr;
    const GlMeshCache::Entry* boundMesh = nullptr;
    const Material* appliedMaterial = nullptr;
    bool materialApplied = false;
    GLenum frontFace = 0;
    for (const Draw& d : draws) {
        ShaderProgram& wanted = gl_.Lit(d.features);
        if (&wanted != program) {
            program = &wanted;
            program->Use();
            if ((programsSetUp & (1u << d.features)) == 0) {
                SetUpFrame(*program, view);
                programsSetUp |= 1u << d.features;
            }
            materialApplied = false;
        }
        if (!materialApplied || d.material != appliedMaterial) {
            ApplyMaterial(*program, d);
            appliedMaterial = d.material;
            materialApplied = true;
        }
        const glm::mat3 basis(d.model);
        program->Set("uModel", d.model);
        program->Set("uNormalMatrix", glm::inverseTranspose(basis));
        // Meshes wind clockwise; a mirrored object (odd number of negative scales) reverses it.
        const GLenum face = glm::determinant(basis) < 0.0f ? GL_CCW : GL_CW;
        if (face != frontFace) {
            glFrontFace(face);
            frontFace = face;
        }
        if (d.entry != boundMesh) {
            glBindVertexArray(d.entry->vao);
            boundMesh = d.entry;
        }
        glDrawElements(GL_TRIANGLES, d.entry->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        triangles_ += static_cast<uint64_t>(d.entry->indexCount) / 3;
    }
    glBindVertexArray(0);
}

}  // namespace sf
