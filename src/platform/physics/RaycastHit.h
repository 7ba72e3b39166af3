#pragma once

#include <glm/glm.hpp>

namespace sf {

class Collider;

// One hit of a ray cast. Valid for the call that produced it: keep a Ref<Collider> to hold on.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world space, on the collider's surface
    glm::vec3 normal{0.0f};  // world space, unit, facing the ray's origin side
    float distance = 0.0f;   // from the ray's origin along its direction
};

}  // namespace sf
