#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace sf {

// A box, axis-aligned in its object's local space.
class BoxCollider final : public Collider {
    SF_COMPONENT(BoxCollider, Collider)

    // Local-space centre and full edge lengths. A size left at zero is filled in when the collider is
    // first created: the bounds of the first LocalBoundsSource on its object (a MeshFilter's mesh,
    // centre included), else 1 x 1 x 1.
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    ColliderShape shape() const override;
    void OnCreate() override;
};

}  // namespace sf
