#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

class Transform;

// A transform's world-to-local mapping taken once, for many points and vectors while nothing above
// it moves: each answer is bit for bit what the transform's own InverseTransformPoint and
// InverseTransformVector give at the time of the capture, without walking the parent chain or
// inverting its rotations again.
class LocalFrame {
public:
    LocalFrame() = default;
    explicit LocalFrame(const Transform& transform) { Capture(transform); }

    // Takes `transform`'s chain as it is now (keeps the storage of the last capture).
    void Capture(const Transform& transform);

    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

private:
    struct Level {
        glm::quat inverseRotation;
        glm::vec3 position;
        glm::vec3 scale;
    };
    // The root first, the captured transform last.
    std::vector<Level> levels_;
};

}  // namespace sf
