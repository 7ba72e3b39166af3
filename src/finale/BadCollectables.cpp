/*
 * Turns a touch into one kill attempt on the other object and, when that applies, a staged removal
 * of the collectable. ExecuteCollectable decides whether anything happens; the overlap handler
 * replaces the base's direct destruction with effect, disarming and a delayed Kill.
 */
#include "finale/BadCollectables.h"

#include "core/IKillable.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(BadCollectables, type) {
    type.Field("effect", &BadCollectables::effect)
        .Field("DestroyObject", &BadCollectables::DestroyObject)
        .Field("VisualRepresentation", &BadCollectables::VisualRepresentation)
        .Operation("Kill", &BadCollectables::Kill);
}

bool BadCollectables::ExecuteCollectable(sf::SceneObject& target) {
    IKillable* killable = target.GetComponent<IKillable>();
    if (killable == nullptr)
        return false;
    killable->AttemptAKill();
    return true;
}

void BadCollectables::OnOverlapBegin(sf::Collider& other) {
    if (!ExecuteCollectable(other.sceneObject()))
        return;
    if (sf::ParticleSystem* particles = effect.Get()) {
        particles->transform().SetPosition(other.transform().position());
        particles->Play();
    }
    // Disabled right away, because the object lives on for kKillDelay seconds and another overlap
    // in that time could take a second life.
    if (sf::Collider* own = GetComponent<sf::Collider>())
        own->SetEnabled(false);
    if (DestroyObject) {
        // Without a visual there is nothing to hide; the collectable still goes.
        if (sf::SceneObject* visual = VisualRepresentation.Get())
            visual->SetActive(false);
        // Kill is scheduled by the name it is registered under above, so the two strings have to
        // match.
        Invoke("Kill", kKillDelay);
    }
}

void BadCollectables::Kill() {
    sf::SceneObject::Destroy(sceneObject());
}

}  // namespace sawfly
