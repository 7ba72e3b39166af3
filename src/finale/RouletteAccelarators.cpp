/*
 * Reshuffles the roulette deck when a collider whose object carries RopeControl starts to overlap,
 * then destroys its own object. ParentScript is looked up only after the rope test; if it is
 * missing, the handler throws before the shuffle and the accelerator stays in place.
 */
#include "finale/RouletteAccelarators.h"

#include <stdexcept>
#include <string>

#include "actors/RopeControl.h"
#include "finale/LastLevelController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(RouletteAccelarators, type) {
    type.Field("AccelarationTime", &RouletteAccelarators::AccelarationTime)
        .Field("ParentScript", &RouletteAccelarators::ParentScript);
}

void RouletteAccelarators::OnOverlapBegin(sf::Collider& other) {
    if (other.sceneObject().GetComponent<RopeControl>() == nullptr)
        return;
    LastLevelController* roulette = ParentScript.Get();
    if (roulette == nullptr)
        throw std::runtime_error("RouletteAccelarators on '" + sceneObject().name() +
                                 "': ParentScript is not set");
    roulette->ShufflTheDeck();
    sf::SceneObject::Destroy(sceneObject());
}

}  // namespace sawfly
