#pragma once

#include <glm/glm.hpp>

namespace sawfly {

// One point of a simulated rope, in world space. pos - oldPos is its velocity per physics step.
struct RopeSection {
    glm::vec3 pos{0.0f};
    glm::vec3 oldPos{0.0f};

    RopeSection() = default;
    explicit RopeSection(const glm::vec3& position) : pos(position), oldPos(position) {}
};

}  // namespace sawfly
