#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class TubeContainerScript;

// The finish line's trigger volume. Whatever leaves it and can cross the line is told so; when that
// is the rig root (it carries FollowTheObject), the end-game tubes are brought in, once per crossing.
class FinishLineForNPC : public sf::Component {
    SF_COMPONENT(FinishLineForNPC, sf::Component)

    // Scene data.
    sf::Ref<TubeContainerScript> EndGameTube;

    void OnOverlapEnd(sf::Collider& other) override;
};

}  // namespace sawfly
