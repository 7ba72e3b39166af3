#pragma once

#include <cstdint>

#include "core/CharacterBehavior.h"
#include "core/Health.h"
#include "core/IContainCrystal.h"
#include "core/IContainEnergy.h"
#include "core/ICrossTheLine.h"
#include "core/IDeathAnimation.h"
#include "core/IHealthToolKit.h"
#include "core/IKillable.h"
#include "core/IMovmentAnimaton.h"
#include "platform/render/Animation.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// An enemy: what a cut is worth (kill points, crystal bonus, energy), the crystal's flight to the
// camera, harmful collectables through Health, and the hand-over to EnemyMovement at the finish
// line. Its object also carries Health, PathGeneration, EnemyMovement and the collider the blade
// overlaps.
class EnemyScript : public CharacterBehavior,
                    public IHealthToolKit,
                    public IMovmentAnimaton,
                    public IKillable,
                    public IDeathAnimation,
                    public IContainCrystal,
                    public IContainEnergy,
                    public ICrossTheLine {
    SF_COMPONENT(EnemyScript, CharacterBehavior)

    // Points for cutting this enemy; overwritten at the start hook.
    float killingPoints = 0.0f;
    // The crystal the enemy carries (may be absent).
    sf::Ref<sf::SceneObject> CrystalContainer;
    // Crystal bonus points; overwritten at the start hook.
    float crystalScore = 0.0f;

    // Lives = PlayerStartLives, EnergyAmount = 0, KillingPoints = EnemyCuttingScore, CrystalScore =
    // CrystalScore of GlobalVariables. The controller is not taken (enemies never read it).
    void OnStart() override;

    int32_t Lives() const override { return lives_; }
    void SetLives(int32_t lives) override { lives_ = lives; }
    float EnergyAmount() const override { return energyAmount_; }
    void SetEnergyAmount(float energy) override { energyAmount_ = energy; }
    float KillingPoints() const override { return killingPoints; }
    void SetKillingPoints(float points) override { killingPoints = points; }
    float CrystalScore() const override { return crystalScore; }
    void SetCrystalScore(float points) override { crystalScore = points; }
    sf::Ref<sf::Animation> DeathAnimationToPlay() const override { return deathAnimationToPlay_; }
    void SetDeathAnimationToPlay(sf::Ref<sf::Animation> animation) override {
        deathAnimationToPlay_ = animation;
    }

    // Health takes a life, then calls LoseLife(), which throws: the call ends with NotImplementedError
    // after Lives went down, and the death animation does not play.
    void AttemptAKill() override;
    // Not supported by enemies: throws sf::NotImplementedError.
    int32_t LoseLife() override;
    int32_t RecoverLife() override { return 0; }
    void DeathAnimation() override;
    void DeathAnimationCallback() override {}
    void MovementAnimation(MovementDirection /*_direction*/) override {}
    // The crystal leaves the enemy for the main camera (world placement kept), moves in 1 s to the
    // local position of the camera's first child and is destroyed there. No crystal: nothing. No main
    // camera or one without a child: an error entry, and the crystal stays.
    void PlayCrystalCollectAnimation() override;
    // Once per enemy: adds a rigid body with gravity and throws the enemy (EnemyMovement).
    void ExecuteAfterCrossingTheFinishLine() override;

private:
    int32_t lives_ = 0;
    float energyAmount_ = 0.0f;
    sf::Ref<sf::Animation> deathAnimationToPlay_;
    sf::Ref<Health> HealthController;
};

}  // namespace sawfly
