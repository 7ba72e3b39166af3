#pragma once

#include <cstdint>

#include "platform/reflect/EnumTable.h"

namespace sawfly {

// State of a level run. GAMEOVER stands for a completed and for a failed level alike.
enum class GameState : int32_t {
    PLAYING = 0,
    PAUSE = 1,
    GAMEOVER = 2,
};
SF_ENUM(GameState, PLAYING, PAUSE, GAMEOVER)

}  // namespace sawfly
