#pragma once

#include <cstdint>

#include "platform/reflect/RecordTable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace sawfly {

// One side of a tile and what a spawner places there.
struct EnemeyPerSegment {
    // Parent of what is placed at this side; for enemies also the origin of their scatter.
    sf::Ref<sf::Transform> SegmentSide;
    // Enemy spawner: how many enemies (0 or less: none). Collectable spawners: non-zero places one.
    int32_t EnemyCount = 0;
};

SF_RECORD(EnemeyPerSegment, r) {
    r.Field("SegmentSide", &EnemeyPerSegment::SegmentSide)
        .Field("EnemyCount", &EnemeyPerSegment::EnemyCount, sf::FieldRange{-2147483648.0, 10000});
}

}  // namespace sawfly
