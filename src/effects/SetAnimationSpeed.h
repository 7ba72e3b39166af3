#pragma once

#include "platform/scene/Component.h"

namespace sawfly {

// Sets the "Multiplier" float parameter of the animator on its object at start.
class SetAnimationSpeed : public sf::Component {
    SF_COMPONENT(SetAnimationSpeed, sf::Component)

    float Multiplier = 1.0f;

    void OnStart() override;
};

}  // namespace sawfly
