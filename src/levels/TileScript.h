#pragma once

#include <vector>

#include "levels/PathSegmentInformation.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Sits on each tile (a child of LevelGenerator::BLOCKS_CONTAINER) and picks the segment in use.
class TileScript : public sf::Component {
    SF_COMPONENT(TileScript, sf::Component)

    // The tile's segments, in a fixed order.
    std::vector<sf::Ref<PathSegmentInformation>> AllSegmentsInMe;
    // Settled at the start hook and by LevelGenerator::ReturnNumberOfWayPointsTillSpecifiedOne.
    sf::Ref<PathSegmentInformation> ActivePathSegment;

    void OnStart() override;
    // The first entry of AllSegmentsInMe whose own object's own active flag is set (its parents'
    // flags do not matter); null when none qualifies.
    PathSegmentInformation* ReturnActivePathSegment() const;
};

}  // namespace sawfly
