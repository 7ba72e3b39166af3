#pragma once

#include <glm/glm.hpp>

namespace sf {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// What a collider occupies, in its object's local space (before the object's world scale).
struct ColliderShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: full edge lengths
    float radius = 0.5f;   // capsule
    float height = 2.0f;   // capsule: tip to tip, caps included
    CapsuleAxis axis = CapsuleAxis::Y;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace sf
