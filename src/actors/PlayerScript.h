#pragma once

#include <cstdint>
#include <vector>

#include "core/CharacterBehavior.h"
#include "core/ICanKill.h"
#include "core/IHasEnergy.h"
#include "core/IHealthToolKit.h"
#include "core/IKillable.h"
#include "core/IMovmentAnimaton.h"
#include "core/IRecoverable.h"
#include "platform/base/Event.h"
#include "platform/math/Color.h"

namespace sawfly {

class Drone;
class GameController;
class DroneTilt;

// The player's lives and energy, on the steered player object (with Health, MovementScript and the
// blade). Energy stays within 0..ENERGY_MAXIMUM after every operation; the HUD shows it as the
// energy bar's fill. Lives change only through the Health on the same object (and the cap of
// RecoverLife). Lost and regained lives are shown by the Drone, steering tilts by the DroneTilt.
class PlayerScript : public CharacterBehavior,
                     public IHealthToolKit,
                     public IMovmentAnimaton,
                     public ICanKill,
                     public IHasEnergy,
                     public IRecoverable,
                     public IKillable {
    SF_COMPONENT(PlayerScript, CharacterBehavior)

private:
    // Most lives the player can hold.
    int32_t LIFE_LEVEL_CAP = 0;
    // Backing of the Lives property.
    int32_t lives_ = 0;

public:
    // Energy left, 0..ENERGY_MAXIMUM.
    float Energy = 0.0f;
    float ENERGY_MAXIMUM = 0.0f;
    // Base energy removed per drain step; the end-game rate replaces it at the finish line.
    float EnergyDepleteRate = 0.0f;
    // Flat bonus added to every refill.
    float EnergyReplenishRate = 0.0f;
    // Points for a life regained at the cap.
    float ScoreForLifeSurplus = 0.0f;
    // The drone's tilt animations (scene data).
    sf::Ref<DroneTilt> DroneTile;
    // The drone that shows lost and regained lives (scene data).
    sf::Ref<Drone> DroneScript;
    // Entry i: energy-bar colour while i + 1 lives are left. At least LIFE_LEVEL_CAP entries.
    std::vector<sf::Color32> EnergyConsumptionColorRange;
    // The colour last picked from the range.
    sf::Color32 EnergyConsumptionColor;

    // Base start hook first (GC), then the tuning values of GlobalVariables overwrite the scene's:
    // cap and lives, energy and its maximum, the rates and the surplus points; the lives then go to
    // the controller, so the stars start from full lives in every level.
    void OnStart() override;

    // Class-wide: raised with the player whose lives were reported to the controller (the start
    // hook's full lives, LoseLife, RecoverLife), at the end of that call.
    static inline sf::Event<PlayerScript&> LIVES_CHANGE;

    int32_t Lives() const override { return lives_; }
    void SetLives(int32_t lives) override { lives_ = lives; }
    int32_t lifeLevelCap() const { return LIFE_LEVEL_CAP; }

    // Reaction to a life Health already took: lives to the controller, bar colour, medium pulse,
    // the drone's death handling. Returns Lives.
    int32_t LoseLife() override;
    // Reaction to a life Health already added: a life above the cap becomes ScoreForLifeSurplus
    // points; heavy pulse, bar colour, the drone's recover handling, lives to the controller.
    // Returns Lives after the cap.
    int32_t RecoverLife() override;
    // Colour entry clamp(Lives - 1, 0, LIFE_LEVEL_CAP - 1) to the controller.
    void UpdateHUDEnergyColor();
    void UpdateScore(float score);
    void Kill(float score) override;
    // RIGHT -> TILT_LEFT, LEFT -> TILE_RIGHT, STOP -> DEFAULT, never forcing; other values nothing.
    void MovementAnimation(MovementDirection direction) override;
    void GameOver();
    // One drain step: EnergyDepleteRate x (1 + lost lives / cap), clamped at 0; the step that goes
    // below 0 in END_GAME completes the level. Sends the energy to the controller every step.
    void DepleteEnergy();
    // Energy + amount + EnergyReplenishRate, clamped to 0..ENERGY_MAXIMUM; light pulse.
    void ReplenishEnergy(float energyToReplenish) override;
    // Health.RecoverLife / Health.LoseLife on this object (skipped without a Health).
    void Recover() override;
    void AttemptAKill() override;
    // Not supported by the player: each throws sf::NotImplementedError.
    float KillingPoints() const override;
    void SetKillingPoints(float points) override;
    void DeathAnimationCallback() override;
    // Disables the MovementScript on this object.
    void ExecuteAfterCrossingTheFinishLine();

private:
    GameController& Controller();
};

}  // namespace sawfly
