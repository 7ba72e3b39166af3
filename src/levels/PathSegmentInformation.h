#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sawfly {

// One path segment of a tile: its waypoints in walking order (only their world positions count).
class PathSegmentInformation : public sf::Component {
    SF_COMPONENT(PathSegmentInformation, sf::Component)

    std::vector<sf::Ref<sf::Transform>> WayPoints;
};

}  // namespace sawfly
