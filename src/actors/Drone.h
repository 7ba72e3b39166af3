#pragma once

#include <vector>

#include "actors/LifeAnimations.h"
#include "core/IKillable.h"
#include "core/IRecoverable.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

class PlayerScript;

// Shows the player's lives as propellers, and is the drone's side of the capabilities: hits and
// recoveries that touch the drone go to the Health of the player object. A lost life puts out the
// propeller of that life and shakes the drone, or ends the game when none is left; a regained life
// restores the propeller of the highest life.
class Drone : public sf::Component, public IKillable, public LifeAnimations, public IRecoverable {
    SF_COMPONENT(Drone, sf::Component)

    // Owner of the lives (scene data).
    sf::Ref<PlayerScript> PS;
    // Entry i: the propeller of life i + 1. At least the life cap's count, each with a Propeller.
    std::vector<sf::Ref<sf::SceneObject>> PropellerObjects;

private:
    float killingPoints_ = 0.0f;

public:
    // The death and recover animations are optional; nothing in the game assigns them.
    float KillingPoints() const override { return killingPoints_; }
    void SetKillingPoints(float points) override { killingPoints_ = points; }

    // Health.LoseLife / Health.RecoverLife on PS's object.
    void AttemptAKill() override;
    void Recover() override;
    // With L = PS.Lives after the loss: propeller L goes out (skipped when L is not an index of
    // PropellerObjects, as after game over); then, with no death animation, GameOver when L <= 0,
    // else a forced SHAKE on this object's DroneTilt.
    void DeathAnimation() override;
    // With L = PS.Lives after the cap: propeller L - 1 comes back (skipped outside the list).
    void HealthRecoverAnimation() override;
    // PS.GameOver(); for an animation event at the end of a death clip.
    void DeathAnimationCallback() override;
};

}  // namespace sawfly
