#pragma once

#include <cstdint>

namespace sawfly {

// The player's saved progress, as held in memory by DataManager.
struct PlayerData {
    // Total score over all levels, in points.
    float TotalScore = 0.0f;
    // Build index of the level scene at which play continues.
    int32_t CurrentLevel = 1;
};

}  // namespace sawfly
