#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/world/PhysicsHandles.h"

namespace sf {

// Where a step moved an awake dynamic body's frame, for its owner to write back.
struct BodyMotion {
    BodyHandle body;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sf
