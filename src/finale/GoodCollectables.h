#pragma once

#include "finale/Collectables.h"

namespace sawfly {

// Gives one life back to a touching object that can recover (the player, the drone); vanishes on
// its first successful touch. Anything else leaves it in place.
class GoodCollectables : public Collectables {
    SF_COMPONENT(GoodCollectables, Collectables)

    // The target's IRecoverable::Recover(); false without one.
    bool ExecuteCollectable(sf::SceneObject& target) override;
};

}  // namespace sawfly
