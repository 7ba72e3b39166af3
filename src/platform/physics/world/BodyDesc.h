#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

// Everything the physics space needs to know of a rigid body, in world terms.
struct BodyDesc {
    // The world placement of the body's frame (its object's position and rotation; scale lives in the
    // colliders' shapes). Read for dynamic bodies only.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Kilograms; values below 1e-4 count as 1e-4.
    float mass = 1.0f;
    bool useGravity = true;
    // Kinematic bodies follow their placement and push dynamic ones out of the way.
    bool kinematic = false;
    int layer = 0;  // 0..31
};

}  // namespace sf
