#pragma once

#include <cstdint>

#include "core/LevelInfo.h"
#include "platform/scene/Component.h"

namespace sawfly {

// The level's owner of tiles, waypoints and description. Only the description is here so far; the
// rig reads ThisLevelInfo.TypeOfEnding at the finish line.
class LevelGenerator : public sf::Component {
    SF_COMPONENT(LevelGenerator, sf::Component)

    // The level's number, from 1.
    int32_t SceneId = 0;
    // This level's description.
    LevelInfo ThisLevelInfo;
};

}  // namespace sawfly
