#pragma once

#include <glm/glm.hpp>

#include "platform/physics/world/PhysicsHandles.h"

namespace sf {

// One hit of a ray cast through the physics space.
struct RayHit {
    ColliderHandle collider;
    glm::vec3 point{0.0f};   // world space, on the collider's surface
    glm::vec3 normal{0.0f};  // world space, unit, facing the ray's origin side
    float distance = 0.0f;   // from the ray's origin along its direction
};

}  // namespace sf
