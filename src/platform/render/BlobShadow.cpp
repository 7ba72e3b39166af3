#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace sf {

namespace {

// Margin around the footprint: a relative part and a fixed one (world units).
constexpr float kMarginScale = 1.25f;
constexpr float kMargin = 0.05f;
constexpr float kHalfUnit = 0.5f;

}  // namespace

void BlobShadow::Footprint(const glm::mat3& axes, glm::vec2& axisU, glm::vec2& axisW) {
    // An ellipsoid with half axes a_i, seen from above, outlines the ellipse x^T S^-1 x = 1 with
    // S = sum of a_i a_i^T over the axes' ground parts: its half axes are S's eigenvectors scaled
    // by the roots of the eigenvalues.
    float sxx = 0.0f, sxz = 0.0f, szz = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 a(axes[i].x, axes[i].z);
        sxx += a.x * a.x;
        sxz += a.x * a.y;
        szz += a.y * a.y;
    }
    const float mean = (sxx + szz) * 0.5f;
    const float half = (sxx - szz) * 0.5f;
    const float spread = std::sqrt(half * half + sxz * sxz);
    const float large = mean + spread;
    const float small = std::max(mean - spread, 0.0f);
    glm::vec2 u(1.0f, 0.0f);
    if (spread > 1e-12f) {
        // The eigenvector of the larger eigenvalue: (S - small I) maps everything onto it.
        const glm::vec2 a(sxx - small, sxz);
        const glm::vec2 b(sxz, szz - small);
        const glm::vec2 v = glm::dot(a, a) >= glm::dot(b, b) ? a : b;
        u = v / std::sqrt(glm::dot(v, v));
    }
    const glm::vec2 w(-u.y, u.x);
    axisU = u * std::sqrt(large);
    axisW = w * std::sqrt(small);
}

std::optional<BlobShadow> BlobShadow::Of(const Renderer& renderer, float groundHeight) {
    const Transform& transform = renderer.transform();
    const glm::vec3 at = transform.position();
    const float height = at.y - groundHeight;
    if (height < -kHalfUnit)
        return std::nullopt;
    glm::vec2 axisU(kHalfUnit, 0.0f);
    glm::vec2 axisW(0.0f, kHalfUnit);
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (filter != nullptr && filter->mesh) {
        const glm::vec3 extents = filter->mesh->bounds().extents;
        const glm::mat3 basis(transform.localToWorldMatrix());
        Footprint(glm::mat3(basis[0] * extents.x, basis[1] * extents.y, basis[2] * extents.z), axisU, axisW);
        const float lengthU = std::sqrt(glm::dot(axisU, axisU));
        const float lengthW = std::sqrt(glm::dot(axisW, axisW));
        const glm::vec2 u = lengthU > 0.0f ? axisU / lengthU : glm::vec2(1.0f, 0.0f);
        axisU = u * (lengthU * kMarginScale + kMargin);
        axisW = glm::vec2(-u.y, u.x) * (lengthW * kMarginScale + kMargin);
    }
    BlobShadow shadow;
    const float raised = std::max(height, 0.0f);
    // Higher objects cast a wider, fainter shadow.
    const float spread = 1.0f + raised * 0.15f;
    shadow.centre = glm::vec3(at.x, groundHeight, at.z);
    shadow.axisU = axisU * spread;
    shadow.axisW = axisW * spread;
    shadow.alpha = 0.42f / (1.0f + raised * 0.35f);
    return shadow;
}

float BlobShadow::Falloff(float r) {
    const float t = std::clamp(r, 0.0f, 1.0f);
    const float smooth = t * t * (3.0f - 2.0f * t);
    return std::pow(1.0f - smooth, 1.5f);
}

}  // namespace sf
