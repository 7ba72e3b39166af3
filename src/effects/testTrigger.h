#pragma once

#include "platform/scene/Component.h"

namespace sawfly {

// Debugging aid: writes "Kaboom" to the debug log whenever any collider starts overlapping it.
class testTrigger : public sf::Component {
    SF_COMPONENT(testTrigger, sf::Component)

    void OnOverlapBegin(sf::Collider& other) override;
};

}  // namespace sawfly
