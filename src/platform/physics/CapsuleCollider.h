#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace sf {

// A capsule along one local axis: a cylinder of `radius` with half-sphere caps, `height` from tip to
// tip (a height below 2 x radius gives a sphere). World scale: the axis's scale stretches the height,
// the larger of the other two the radius.
class CapsuleCollider final : public Collider {
    SF_COMPONENT(CapsuleCollider, Collider)

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;

    ColliderShape shape() const override;
};

}  // namespace sf
