#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class LastLevelController;

// A trigger volume on the last level: when the rope (RopeControl) touches it, the roulette deck is
// reshuffled and the accelerator goes. Anything else passes through without effect.
class RouletteAccelarators : public sf::Component {
    SF_COMPONENT(RouletteAccelarators, sf::Component)

    // Scene data.
    // Read by nothing.
    float AccelarationTime = 0.0f;
    sf::Ref<LastLevelController> ParentScript;

    void OnOverlapBegin(sf::Collider& other) override;
};

}  // namespace sawfly
