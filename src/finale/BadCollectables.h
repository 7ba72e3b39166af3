#pragma once

#include "finale/Collectables.h"
#include "platform/scene/Ref.h"

namespace sf {
class ParticleSystem;
}

namespace sawfly {

// Takes one life from a touching object that can be killed. States: armed -> hit (own collider off,
// visual hidden) -> destroyed 0.5 s later; with DestroyObject false it stays visible but disarmed.
// An enemy's AttemptAKill ends with a not-implemented error after taking its life, which ends the
// overlap handler before the hit: the collectable stays armed and visible.
class BadCollectables : public Collectables {
    SF_COMPONENT(BadCollectables, Collectables)

    // Scene data.
    // Played at the victim's collider on a hit; may be absent.
    sf::Ref<sf::ParticleSystem> effect;
    // Hide the visual and destroy the collectable shortly after a hit.
    bool DestroyObject = true;
    // The visible part, deactivated on a hit.
    sf::Ref<sf::SceneObject> VisualRepresentation;

    // Seconds from a hit to the destruction.
    static constexpr float kKillDelay = 0.5f;

    // The target's IKillable::AttemptAKill(); false without one.
    bool ExecuteCollectable(sf::SceneObject& target) override;
    // On a successful touch: effect at the other collider, own collider off, then (DestroyObject)
    // visual hidden and Kill in kKillDelay seconds.
    void OnOverlapBegin(sf::Collider& other) override;
    // Destroys this collectable's object.
    void Kill();
};

}  // namespace sawfly
