#pragma once

#include "actors/LifeAnimations.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace sawfly {

// One propeller of the drone: present (model shown) or lost (model hidden, effect playing). When
// it is lost a copy of its model flies off the drone (PropellerDebris).
class Propeller : public sf::Component, public LifeAnimations {
    SF_COMPONENT(Propeller, sf::Component)

public:
    // The visible model; may be absent.
    sf::Ref<sf::Renderer> MyRenderer;
    // Shown while the propeller is lost; may be absent.
    sf::Ref<sf::ParticleSystem> MyParticleSystem;

    // Hide the model (throwing a flying copy of it), start the effect, play the death animation
    // (each when present).
    void DeathAnimation() override;
    // Show the model, stop the effect, play the recover animation (each when present).
    void HealthRecoverAnimation() override;
};

}  // namespace sawfly
