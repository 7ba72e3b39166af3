/*
 * Reacts to overlaps with objects carrying the chosen tag: on entry one object is hidden and a
 * renderer and collider are enabled, and on exit the swap is reversed. Other objects are ignored.
 */
#include "actors/EnemySwitch.h"

#include "platform/physics/Collider.h"

namespace sawfly {

SF_REGISTER(EnemySwitch, type) {
    type.Field("meshColToWork", &EnemySwitch::meshColToWork)
        .Field("meshRendToWork", &EnemySwitch::meshRendToWork)
        .Field("meshRendToDisable", &EnemySwitch::meshRendToDisable)
        .Field("Tag", &EnemySwitch::Tag);
}

void EnemySwitch::OnOverlapBegin(sf::Collider& other) {
    if (!other.sceneObject().CompareTag(Tag)) {
        return;
    }
    if (sf::SceneObject* hidden = meshRendToDisable.Get()) {
        hidden->SetActive(false);
    }
    if (sf::MeshRenderer* renderer = meshRendToWork.Get()) {
        // The collider is enabled only together with a renderer, so it does not start working for
        // a shape that cannot be drawn.
        if (sf::CapsuleCollider* collider = meshColToWork.Get()) {
            collider->SetEnabled(true);
        }
        renderer->SetEnabled(true);
    }
}

void EnemySwitch::OnOverlapEnd(sf::Collider& other) {
    if (!other.sceneObject().CompareTag(Tag)) {
        return;
    }
    // Switching off does not depend on the renderer.
    if (sf::CapsuleCollider* collider = meshColToWork.Get()) {
        collider->SetEnabled(false);
    }
    if (sf::MeshRenderer* renderer = meshRendToWork.Get()) {
        renderer->SetEnabled(false);
        if (sf::SceneObject* hidden = meshRendToDisable.Get()) {
            hidden->SetActive(true);
        }
    }
}

}  // namespace sawfly
