#pragma once
// Internal to the physics module: where a collider's shape sits in the world.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/world/ColliderShape.h"

namespace sf {

// A proper rotation and the absolute scale along each of the shape's local axes.
struct ShapePlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The placement of a shape centred at `localCenter` under `localToWorld`. Mirroring (a negative
// determinant) is folded into the rotation by flipping one axis: boxes and capsules are symmetric,
// so the mirrored shape occupies the same volume.
ShapePlacement PlaceShape(const glm::mat4& localToWorld, const glm::vec3& localCenter);

// Box half extents, capsule radius and cylinder length after `scale`, never below kMinDimension.
struct ScaledShape {
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float cylinder = 1.0f;  // capsule: tip-to-tip height minus both caps
};
inline constexpr float kMinDimension = 0.0001f;
ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace sf
