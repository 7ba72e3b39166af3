#pragma once

#include <array>

#include "core/EndingType.h"
#include "platform/reflect/RecordTable.h"

namespace sawfly {

// Description of one level, copied by value. Entry k - 1 of GlobalVariables::LevelDescriptions
// describes the level whose scene id is k.
struct LevelInfo {
    // Ending played after the finish line.
    EndingType TypeOfEnding = EndingType::NOT_INTERACTIVE;
    // Nominal length in seconds; carried with the record, read by no rule of the game.
    float LevelDuration = 0.0f;
    // Lower and upper bound, in seconds, of the time an enemy takes for one pass along its path.
    std::array<float, 2> EnemyMoveSpeedRange{0.0f, 0.0f};
};

SF_RECORD(LevelInfo, r) {
    r.Field("TypeOfEnding", &LevelInfo::TypeOfEnding)
        .Field("LevelDuration", &LevelInfo::LevelDuration)
        .Field("EnemyMoveSpeedRange", &LevelInfo::EnemyMoveSpeedRange);
}

}  // namespace sawfly
