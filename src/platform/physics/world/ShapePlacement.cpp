#include "platform/physics/world/ShapePlacement.h"

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

glm::vec3 UnitOr(const glm::vec3& v, float length, const glm::vec3& fallback) {
    return length > 1e-12f ? v / length : fallback;
}

}  // namespace

ShapePlacement PlaceShape(const glm::mat4& m, const glm::vec3& localCenter) {
    ShapePlacement p;
    p.position = glm::vec3(m * glm::vec4(localCenter, 1.0f));
    const glm::vec3 c0(m[0]);
    const glm::vec3 c1(m[1]);
    const glm::vec3 c2(m[2]);
    p.scale = glm::vec3(glm::length(c0), glm::length(c1), glm::length(c2));
    // Gram-Schmidt, then the third axis from the cross product: that yields a proper rotation even
    // when the matrix mirrors (the third axis then points the other way, which a symmetric shape
    // does not notice). Skew from non-uniform scale under rotation is dropped the same way.
    const glm::vec3 x = UnitOr(c0, p.scale.x, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::vec3 y = c1 - x * glm::dot(x, c1);
    const float yLength = glm::length(y);
    if (yLength > 1e-12f) {
        y /= yLength;
    } else {
        const glm::vec3 helper =
            std::abs(x.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        y = glm::normalize(helper - x * glm::dot(x, helper));
    }
    const glm::vec3 z = glm::cross(x, y);
    p.rotation = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
    return p;
}

ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale) {
    ScaledShape s;
    const glm::vec3 a = glm::abs(scale);
    s.halfExtents = glm::max(glm::abs(shape.size) * a * 0.5f, glm::vec3(kMinDimension));
    const int axis = static_cast<int>(shape.axis);
    const float along = a[axis];
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    s.radius = std::max(std::abs(shape.radius) * across, kMinDimension);
    s.cylinder = std::max(std::abs(shape.height) * along - 2.0f * s.radius, 0.0f);
    return s;
}

}  // namespace sf
