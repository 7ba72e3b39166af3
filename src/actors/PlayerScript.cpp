/*
 * Holds the player's lives and energy and reports them to the controller, the drone and the
 * haptics. Lives take a detour: AttemptAKill and Recover ask the Health on the same object, while
 * LoseLife and RecoverLife are reactions to a count that has already changed, so neither adds or
 * subtracts a life itself. Energy falls through DepleteEnergy, called by the rig once per physics
 * step while playing, and rises through ReplenishEnergy. The two are linked, since the number of
 * lives sets both the drain factor and the bar colour.
 */
#include "actors/PlayerScript.h"

#include <string>

#include "actors/Drone.h"
#include "actors/DroneTilt.h"
#include "actors/MovementScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "platform/base/Errors.h"
#include "platform/engine/Engine.h"

namespace sawfly {

SF_REGISTER(PlayerScript, type) {
    type.Field("LIFE_LEVEL_CAP", &PlayerScript::LIFE_LEVEL_CAP)
        .Field("Lives", &PlayerScript::lives_)
        .Field("Energy", &PlayerScript::Energy)
        .Field("ENERGY_MAXIMUM", &PlayerScript::ENERGY_MAXIMUM)
        .Field("EnergyDepleteRate", &PlayerScript::EnergyDepleteRate)
        .Field("EnergyReplenishRate", &PlayerScript::EnergyReplenishRate)
        .Field("ScoreForLifeSurplus", &PlayerScript::ScoreForLifeSurplus)
        .Field("DroneTile", &PlayerScript::DroneTile)
        .Field("DroneScript", &PlayerScript::DroneScript)
        .Field("EnergyConsumptionColorRange", &PlayerScript::EnergyConsumptionColorRange)
        .Field("EnergyConsumptionColor", &PlayerScript::EnergyConsumptionColor)
        .Operation("UpdateHUDEnergyColor", &PlayerScript::UpdateHUDEnergyColor)
        .Operation("UpdateScore", &PlayerScript::UpdateScore)
        .Operation("Kill", &PlayerScript::Kill)
        .Operation("GameOver", &PlayerScript::GameOver)
        .Operation("DepleteEnergy", &PlayerScript::DepleteEnergy)
        .Operation("ReplenishEnergy", &PlayerScript::ReplenishEnergy)
        .Operation("Recover", &PlayerScript::Recover)
        .Operation("AttemptAKill", &PlayerScript::AttemptAKill)
        .Operation("ExecuteAfterCrossingTheFinishLine", &PlayerScript::ExecuteAfterCrossingTheFinishLine);
}

GameController& PlayerScript::Controller() {
    // Calls that arrive before the start hook (a collectable touched in the first frame) still
    // reach the shared controller.
    if (GameController* controller = GC.Get()) {
        return *controller;
    }
    return GameController::Instance();
}

void PlayerScript::OnStart() {
    CharacterBehavior::OnStart();
    const GlobalVariables& tuning = GlobalVariables::Instance();
    LIFE_LEVEL_CAP = tuning.PlayerStartLives;
    lives_ = tuning.PlayerStartLives;
    ENERGY_MAXIMUM = tuning.MAXMIMUM_ENERGY;
    Energy = tuning.MAXMIMUM_ENERGY;
    EnergyDepleteRate = tuning.EnergyDepleteRate;
    EnergyReplenishRate = tuning.EnergyReplenishRate;
    ScoreForLifeSurplus = tuning.ExceedingLifeScore;
    // Each level starts at full lives; the stars follow, so a clean level after a damaged one
    // does not show the old count.
    Controller().UpdateLives(lives_);
    LIVES_CHANGE.Raise(*this);
}

int32_t PlayerScript::LoseLife() {
    Controller().UpdateLives(lives_);
    UpdateHUDEnergyColor();
    engine().services().haptics().MediumImpact();
    if (Drone* drone = DroneScript.Get()) {
        drone->DeathAnimation();
    }
    // Raised last, so listeners find the controller, the bar colour and the drone already brought
    // up to date.
    LIVES_CHANGE.Raise(*this);
    return lives_;
}

int32_t PlayerScript::RecoverLife() {
    // With a cap of 3, a fourth life is turned into points and the count returns to 3; regaining
    // the third life gives no points.
    if (lives_ > LIFE_LEVEL_CAP) {
        // The cut has to come before the colour and the controller update below, so that neither
        // works with a count above the cap.
        lives_ = LIFE_LEVEL_CAP;
        Controller().UpdateScore(ScoreForLifeSurplus);
    }
    engine().services().haptics().HeavyImpact();
    UpdateHUDEnergyColor();
    if (Drone* drone = DroneScript.Get()) {
        drone->HealthRecoverAnimation();
    }
    Controller().UpdateLives(lives_);
    LIVES_CHANGE.Raise(*this);
    return lives_;
}

void PlayerScript::UpdateHUDEnergyColor() {
    // Lower bound first, so a cap below 1 still selects entry 0.
    int32_t index = lives_ - 1;
    if (index < 0) {
        index = 0;
    } else if (index > LIFE_LEVEL_CAP - 1) {
        // With a cap of 3, lives of 3, 2 and 1 select entries 2, 1 and 0; a count of 5 is cut to
        // entry 2, and 0 lives share entry 0 with the last life.
        index = LIFE_LEVEL_CAP - 1;
    }
    // The colours are scene data while the cap is taken from GlobalVariables at start, so the two
    // can disagree. The check reports both sizes instead of reading past the end.
    if (static_cast<size_t>(index) >= EnergyConsumptionColorRange.size()) {
        throw std::out_of_range("PlayerScript on '" + sceneObject().name() +
                                "': EnergyConsumptionColorRange has no entry " + std::to_string(index) +
                                " (holds " + std::to_string(EnergyConsumptionColorRange.size()) +
                                ", needs LIFE_LEVEL_CAP " + std::to_string(LIFE_LEVEL_CAP) + ")");
    }
    EnergyConsumptionColor = EnergyConsumptionColorRange[static_cast<size_t>(index)];
    Controller().UpdateEnergyConsumptionColor(EnergyConsumptionColor);
}

void PlayerScript::UpdateScore(float score) {
    Controller().UpdateScore(score);
}

void PlayerScript::Kill(float score) {
    // Only the score changes; the player's own lives and energy are untouched.
    Controller().UpdateScore(score);
}

void PlayerScript::MovementAnimation(MovementDirection direction) {
    DroneTilt* tilt = DroneTile.Get();
    if (tilt == nullptr) {
        return;
    }
    switch (direction) {
        case MovementDirection::RIGHT:
            tilt->Tilt(TiltType::TILT_LEFT, false);
            break;
        case MovementDirection::LEFT:
            tilt->Tilt(TiltType::TILE_RIGHT, false);
            break;
        case MovementDirection::STOP:
            tilt->Tilt(TiltType::DEFAULT, false);
            break;
    }
}

void PlayerScript::GameOver() {
    Controller().GameOver();
}

void PlayerScript::DepleteEnergy() {
    // A cap of 0 or less would divide by zero; such a player has no lives to lose, so the base rate
    // applies.
    float factor = 1.0f;
    if (LIFE_LEVEL_CAP > 0) {
        // With a cap of 3, the factor is 1 at full lives, 1.33 after one loss, 1.67 after two and
        // 2 at none. The casts matter: integer division would give 0 until all lives were gone.
        factor = static_cast<float>(LIFE_LEVEL_CAP - lives_) / static_cast<float>(LIFE_LEVEL_CAP) + 1.0f;
    }
    // The rate is an amount per call and is not scaled by time, so a different physics step length
    // changes how fast energy drains per second.
    Energy = Energy - EnergyDepleteRate * factor;
    // Landing exactly on 0 does not count yet; the next step with a positive drain goes below and
    // triggers the branch. Before END_GAME, an empty bar is merely held at 0 here.
    if (Energy < 0.0f) {
        Energy = 0.0f;
        if (Controller().GamePhase == GamePhase::END_GAME) {
            Controller().LevelComplete();
        }
    }
    Controller().UpdateEnergyConsumption(Energy);
}

void PlayerScript::ReplenishEnergy(float energyToReplenish) {
    // The flat bonus comes on top of every amount: with a maximum of 100, energy 90 plus 5 plus a
    // bonus of 10 makes 105 and is cut to 100. A negative amount can empty the bar, but it does
    // not complete the level.
    float refilled = Energy + energyToReplenish + EnergyReplenishRate;
    if (refilled < 0.0f) {
        refilled = 0.0f;
    } else if (refilled > ENERGY_MAXIMUM) {
        refilled = ENERGY_MAXIMUM;
    }
    Energy = refilled;
    engine().services().haptics().LightImpact();
    Controller().UpdateEnergyConsumption(Energy);
}

void PlayerScript::Recover() {
    if (Health* health = GetComponent<Health>()) {
        health->RecoverLife();
    }
}

void PlayerScript::AttemptAKill() {
    if (Health* health = GetComponent<Health>()) {
        health->LoseLife();
    }
}

float PlayerScript::KillingPoints() const {
    throw sf::NotImplementedError();
}

void PlayerScript::SetKillingPoints(float) {
    throw sf::NotImplementedError();
}

void PlayerScript::DeathAnimationCallback() {
    throw sf::NotImplementedError();
}

void PlayerScript::ExecuteAfterCrossingTheFinishLine() {
    if (MovementScript* movement = GetComponent<MovementScript>()) {
        // CanMove keeps its value here, whereas the rig's StopSteering clears it as well; enabling
        // the component again would therefore be enough to resume steering after this call alone.
        movement->SetEnabled(false);
    }
}

}  // namespace sawfly
