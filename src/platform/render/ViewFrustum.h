#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace sf {

// The six planes of a camera's view volume, taken from its view-projection matrix (GL clip space,
// -w..w on every axis). Used to skip objects that cannot reach the screen.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the box `local` (mesh space), placed by `model`, lies wholly outside one plane.
    // Conservative: a box near a corner of the volume may pass though it is not seen.
    bool Intersects(const Bounds& local, const glm::mat4& model) const;

private:
    // Each plane as (normal, distance): a point p is inside when dot(normal, p) + distance >= 0.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace sf
