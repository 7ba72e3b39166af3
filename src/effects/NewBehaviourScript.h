#pragma once

#include "platform/scene/Component.h"

namespace sawfly {

// An empty component: no fields, no behaviour. Scenes may still carry it.
class NewBehaviourScript : public sf::Component {
    SF_COMPONENT(NewBehaviourScript, sf::Component)
};

}  // namespace sawfly
