#pragma once

#include <glm/glm.hpp>

#include "platform/base/Routine.h"
#include "platform/scene/Component.h"

namespace sawfly {

// A short timed routine started at the start hook: 25 passes 0.02 s apart; the first sets the local
// z to 0, the later ones put the object at local (10, 10, 0). newDestinationForTarget is drawn and
// logged but does not steer the movement.
class RandomSmoothMovement : public sf::Component {
    SF_COMPONENT(RandomSmoothMovement, sf::Component)

    glm::vec3 newDestinationForTarget{0.0f};

    void OnStart() override;

private:
    sf::Routine Move();
};

}  // namespace sawfly
