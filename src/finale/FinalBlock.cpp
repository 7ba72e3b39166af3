/*
 * Gives lives back to a recoverable object and then stops the roulette through ParentScript. The
 * overlap handler drops the result of ExecuteCollectable, where the base would destroy the block
 * on true. The scene's energyAmount is copied once at start, so later changes go through
 * SetEnergyAmount.
 */
#include "finale/FinalBlock.h"

#include <stdexcept>
#include <string>

#include "core/IRecoverable.h"
#include "finale/LastLevelController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(FinalBlock, type) {
    type.Field("ParentScript", &FinalBlock::ParentScript)
        .Field("energyAmount", &FinalBlock::energyAmount)
        .Field("HowManyPropellersToFix", &FinalBlock::HowManyPropellersToFix, sf::FieldRange{0, 1000});
}

void FinalBlock::OnStart() {
    EnergyAmount_ = energyAmount;
}

bool FinalBlock::ExecuteCollectable(sf::SceneObject& target) {
    IRecoverable* recoverable = target.GetComponent<IRecoverable>();
    if (recoverable == nullptr)
        return false;
    // A count of 0 gives no lives but still goes on to freeze the deck.
    for (int32_t i = 0; i < HowManyPropellersToFix; ++i)
        recoverable->Recover();
    LastLevelController* roulette = ParentScript.Get();
    if (roulette == nullptr)
        throw std::runtime_error("FinalBlock on '" + sceneObject().name() + "': ParentScript is not set");
    roulette->DisableTheDeckRotation();
    return true;
}

void FinalBlock::OnOverlapBegin(sf::Collider& other) {
    ExecuteCollectable(other.sceneObject());
}

}  // namespace sawfly
