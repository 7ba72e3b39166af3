#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/world/ColliderShape.h"
#include "platform/physics/world/PhysicsHandles.h"

namespace sf {

// Everything the physics space needs to know of a collider, in world terms.
struct ColliderDesc {
    ColliderShape shape;
    // The collider's frame (its object's local-to-world matrix); the shape sits at shape.center in it.
    glm::mat4 localToWorld{1.0f};
    // The body the collider belongs to, or the null handle for a static collider.
    BodyHandle body;
    // Colliders of one group (not 0) never report overlaps with each other: the scene gives the
    // colliders of one object the same group.
    uint64_t group = 0;
    int layer = 0;  // 0..31
    // A trigger detects overlaps and never pushes or is pushed.
    bool trigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    friend bool operator==(const ColliderDesc&, const ColliderDesc&) = default;
};

}  // namespace sf
