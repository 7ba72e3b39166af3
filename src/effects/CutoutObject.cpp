/*
 * Each frame projects the target into the viewport, casts a ray from this object to it and writes
 * the projected point with two fixed sizes to the materials of what the ray meets. The camera
 * lookup at creation replaces whatever the scene stored in mainCamera; the target comes from scene
 * data, and a frame without either of them throws.
 */
#include "effects/CutoutObject.h"

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(CutoutObject, type) {
    type.Field("targetObject", &CutoutObject::targetObject)
        .Field("wallMask", &CutoutObject::wallMask)
        .Field("mainCamera", &CutoutObject::mainCamera);
}

void CutoutObject::OnCreate() {
    mainCamera = GetComponent<sf::Camera>();
}

void CutoutObject::OnFrame() {
    const sf::Transform* target = targetObject.Get();
    const sf::Camera* camera = mainCamera.Get();
    if (target == nullptr || camera == nullptr) {
        throw std::runtime_error("CutoutObject on '" + sceneObject().name() +
                                 "': " + (target == nullptr ? "targetObject" : "mainCamera") + " is not set");
    }
    const glm::vec3 targetPosition = target->position();
    glm::vec3 cutoutPosition = camera->WorldToViewportPoint(targetPosition);
    // On a 1920 by 1080 screen a viewport height of 0.5 becomes 0.5 / 1.78, about 0.28; x stays as
    // it is.
    cutoutPosition.y /= engine().screen().aspect();

    const glm::vec3 origin = transform().position();
    const glm::vec3 offset = targetPosition - origin;
    // The ray is as long as the distance to the target, so walls behind the target are left alone.
    const std::vector<sf::RaycastHit> hits =
        engine().physics().RaycastAll(origin, offset, glm::length(offset), wallMask);
    const glm::vec4 cutout(cutoutPosition.x, cutoutPosition.y, 0.0f, 0.0f);
    for (const sf::RaycastHit& hit : hits) {
        // A hit collider without a renderer is passed over, and the remaining hits are still
        // handled.
        sf::Renderer* renderer = hit.collider->GetComponent<sf::Renderer>();
        if (renderer == nullptr)
            continue;
        for (const sf::AssetRef<sf::Material>& material : renderer->materials()) {
            if (!material)
                continue;
            material->SetVector("_CutoutPos", cutout);
            material->SetFloat("_CutoutSize", kCutoutSize);
            material->SetFloat("_FalloffSize", kFalloffSize);
        }
    }
}

}  // namespace sawfly
