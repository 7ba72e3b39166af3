#pragma once

#include <cstdint>

#include "core/IContainEnergy.h"
#include "finale/Collectables.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class LastLevelController;

// A block of the last level's roulette. Touched or cut by the player, it gives lives back and
// freezes the whole deck; a cut also refills the player's energy (the blade reads EnergyAmount).
// The block itself is never destroyed by a touch.
class FinalBlock : public Collectables, public IContainEnergy {
    SF_COMPONENT(FinalBlock, Collectables)

    // Scene data.
    // The roulette this block belongs to.
    sf::Ref<LastLevelController> ParentScript;
    // Energy for the player when the block is cut; copied into EnergyAmount at start.
    float energyAmount = 0.0f;
    // Lives the block gives back.
    int32_t HowManyPropellersToFix = 1;

    void OnStart() override;

    float EnergyAmount() const override { return EnergyAmount_; }
    void SetEnergyAmount(float energy) override { EnergyAmount_ = energy; }

    // The target's IRecoverable::Recover() HowManyPropellersToFix times, then the deck freezes;
    // false (and nothing changes) without an IRecoverable.
    bool ExecuteCollectable(sf::SceneObject& target) override;
    // ExecuteCollectable on the other collider's object; the block stays.
    void OnOverlapBegin(sf::Collider& other) override;

private:
    float EnergyAmount_ = 0.0f;
};

}  // namespace sawfly
