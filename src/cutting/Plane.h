#pragma once

#include <glm/glm.hpp>

#include "platform/math/Vector.h"

namespace sawfly {

// A cut plane: unit normal `normal` and distance `distance`. A point p lies on the positive side
// when dot(normal, p) + distance > 0, strictly, so points on the plane count as negative; a zero
// normal puts every point on the negative side. Arithmetic is 32-bit, left to right.
struct Plane {
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& unitNormal, float d) : normal(unitNormal), distance(d) {}

    // normal = `inNormal` normalised (zero below 0.00001); distance = -dot(inNormal, point), taken
    // with the normal as given, before normalising.
    static Plane FromNormalAndPoint(const glm::vec3& inNormal, const glm::vec3& point) {
        return Plane(sf::NormalizeSafe(inNormal), -Dot(inNormal, point));
    }

    // (-normal, -distance): the same plane with the sides exchanged.
    Plane flipped() const { return Plane(-normal, -distance); }

    bool GetSide(const glm::vec3& point) const { return Dot(normal, point) + distance > 0.0f; }

    // Signed distance along a ray (origin, unit direction) to the plane; not limited to the front of
    // the ray. A ray parallel to the plane (dot(direction, normal) exactly 0) gives 0.
    float RayDistance(const glm::vec3& origin, const glm::vec3& direction) const {
        const float along = Dot(direction, normal);
        if (along == 0.0f)
            return 0.0f;
        return (-Dot(origin, normal) - distance) / along;
    }

    static float Dot(const glm::vec3& a, const glm::vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

}  // namespace sawfly
