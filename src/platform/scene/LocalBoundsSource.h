#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace sf {

// An axis-aligned box in an object's local space.
struct LocalBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};  // full edge lengths
};

// A component that knows the box its object's content occupies (a mesh's bounds), for components
// that size themselves from it without knowing what the content is (a box collider left without a
// size).
class LocalBoundsSource {
public:
    virtual ~LocalBoundsSource() = default;
    // Nothing when there is no content to enclose (no mesh, or one without vertices).
    virtual std::optional<LocalBox> localBounds() const = 0;
};

}  // namespace sf
