/*
 * Finds the main camera and converts points between world, viewport and screen space. Enabled
 * cameras are kept in a shared list by OnEnable and OnDisable, and main uses it to skip a scene
 * search when there is a single candidate. Going out, a point passes through the view and
 * projection matrices; coming back, ViewportToWorldPoint rebuilds it from the field of view, and
 * the screen versions and rays build on the viewport ones. Both ways read position and rotation
 * but not scale, so they agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/EngineModule.h"
#include "platform/math/Vector.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(Camera, type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

namespace {

// Cameras that are enabled on an active object, in the order they became so. Refs, so a camera
// that went without its disable hook (engine shutdown) reads as gone.
std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> live;
    return live;
}

// Drops the given camera along with refs whose camera is gone; with nullptr just the latter go.
void Forget(const Camera* camera) {
    std::vector<Ref<Camera>>& live = LiveCameras();
    live.erase(
        std::remove_if(live.begin(), live.end(),
                       [camera](const Ref<Camera>& c) { return c.Get() == nullptr || c.Get() == camera; }),
        live.end());
}

}  // namespace

void Camera::OnEnable() {
    // Removing first keeps a camera from being listed twice.
    Forget(this);
    LiveCameras().emplace_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::main() {
    if (!EngineModule<SceneManager>::Has())
        return nullptr;
    // The main camera is looked up by many components every frame; with one candidate the tag and
    // the scene order cannot change the answer.
    Forget(nullptr);
    const std::vector<Ref<Camera>>& live = LiveCameras();
    if (live.size() == 1 && live.front()->isActiveAndEnabled())
        return live.front().Get();
    Camera* first = nullptr;
    for (Camera* camera : EngineModule<SceneManager>::Get().FindActiveComponents<Camera>()) {
        if (!camera->isActiveAndEnabled())
            continue;
        // A tagged camera wins at once; the first untagged one is held back until the search is
        // over.
        if (camera->sceneObject().CompareTag("MainCamera"))
            return camera;
        if (first == nullptr)
            first = camera;
    }
    return first;
}

float Camera::aspect() const {
    return EngineModule<Screen>::Get().aspect();
}
int Camera::pixelWidth() const {
    return EngineModule<Screen>::Get().width();
}
int Camera::pixelHeight() const {
    return EngineModule<Screen>::Get().height();
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: a scaled camera object does not distort the view.
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // For this projection w is the view depth, so it is 0 in the plane through the camera, where
    // no division is possible and the view centre stands in. Behind the camera w is negative and x
    // and y come out mirrored; the returned z, below 0, tells the caller.
    if (clip.w == 0.0f)
        return glm::vec3(0.5f, 0.5f, view.z);
    return glm::vec3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return glm::vec3(screen.x / static_cast<float>(pixelWidth()),
                     screen.y / static_cast<float>(pixelHeight()), screen.z);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return glm::vec3(viewport.x * static_cast<float>(pixelWidth()),
                     viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Point on the plane `viewport.z` in front of the camera, in camera space, then to world.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    // With a 60 degree field of view, z 10 and aspect 2, halfHeight is about 5.77 and halfWidth
    // 11.55, so viewport (1, 0.5) maps to local (11.55, 0, 10).
    const float halfWidth = halfHeight * aspect();
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                          viewport.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    // nearClipPlane has to be non-zero: at depth 0 the point falls on the camera position and the
    // ray has no direction.
    const glm::vec3 nearPoint = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, nearClipPlane));
    return Ray{nearPoint, NormalizeSafe(nearPoint - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace sf
