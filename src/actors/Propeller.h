#pragma once

#include "core/IDeathAnimation.h"
#include "core/IHealthRecoverAnimation.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace sawfly {

// One propeller of the drone: present (model shown) or lost (model hidden, effect playing).
class Propeller : public sf::Component, public IDeathAnimation, public IHealthRecoverAnimation {
    SF_COMPONENT(Propeller, sf::Component)

private:
    sf::Ref<sf::Animation> deathAnimationToPlay_;
    sf::Ref<sf::Animation> recoverAnimationToPlay_;

public:
    // The visible model; may be absent.
    sf::Ref<sf::Renderer> MyRenderer;
    // Shown while the propeller is lost; may be absent.
    sf::Ref<sf::ParticleSystem> MyParticleSystem;

    sf::Ref<sf::Animation> DeathAnimationToPlay() const override { return deathAnimationToPlay_; }
    void SetDeathAnimationToPlay(sf::Ref<sf::Animation> animation) override {
        deathAnimationToPlay_ = animation;
    }
    sf::Ref<sf::Animation> RecoverAnimationToPlay() const override { return recoverAnimationToPlay_; }
    void SetRecoverAnimationToPlay(sf::Ref<sf::Animation> animation) override {
        recoverAnimationToPlay_ = animation;
    }

    // Hide the model, start the effect, play the death animation (each when present).
    void DeathAnimation() override;
    // Show the model, stop the effect, play the recover animation (each when present).
    void HealthRecoverAnimation() override;
};

}  // namespace sawfly
