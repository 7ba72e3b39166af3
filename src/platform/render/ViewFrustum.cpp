#include "platform/render/ViewFrustum.h"

#include <cmath>

namespace sf {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound is one row combination.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool ViewFrustum::Intersects(const Bounds& local, const glm::mat4& model) const {
    const glm::vec3 center = glm::vec3(model * glm::vec4(local.center, 1.0f));
    // The world-space box around the placed box: each world axis gathers the absolute basis terms.
    const glm::mat3 basis(model);
    const glm::vec3 extents = glm::abs(basis[0]) * local.extents.x + glm::abs(basis[1]) * local.extents.y +
                              glm::abs(basis[2]) * local.extents.z;
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, center) + plane.w + reach < 0.0f)
            return false;
    }
    return true;
}

}  // namespace sf
