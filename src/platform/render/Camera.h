#pragma once

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

namespace sf {

// A perspective view along the object's forward axis (+z), up along its up axis; scale is ignored.
// The aspect ratio is the screen's (width / height). Coordinates:
//   screen    pixels, origin bottom-left, z = distance in front of the camera (world units)
//   viewport  0..1 across the view, origin bottom-left, z as for screen
// The projection is left-handed: clip depth -1 at the near plane, +1 at the far plane.
class Camera : public Component {
    SF_COMPONENT(Camera, Component)

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Cameras draw in increasing depth; the main camera is drawn like any other.
    int32_t depth = 0;

    // The enabled camera on an active object tagged "MainCamera" (first found), else the first
    // enabled camera on an active object, else nullptr.
    // While a single camera is enabled and active (the usual case) it is the answer at once, without
    // a search of the scenes.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through viewport (x, y) (z ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sf
