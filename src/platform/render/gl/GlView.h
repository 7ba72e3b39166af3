#pragma once

#include <glm/glm.hpp>

namespace sf {

// What every pass of a frame's 3D part shares about the camera: set once per program per frame.
struct GlView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    // The camera's background colour, which far geometry fades into.
    glm::vec3 fogColor{0.0f};
    // The framebuffer's size in pixels.
    glm::vec2 viewport{1.0f};
};

}  // namespace sf
