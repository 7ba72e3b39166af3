#pragma once

#include <cstdint>

#include "platform/reflect/EnumTable.h"

namespace sawfly {

// Phase of a level. Play only ever enters MAIN_GAME and END_GAME (after the finish line).
enum class GamePhase : int32_t {
    MAIN_GAME = 0,
    END_GAME = 1,
    META_GAME = 2,
    ADVERTISEMENT = 3,
};
SF_ENUM(GamePhase, MAIN_GAME, END_GAME, META_GAME, ADVERTISEMENT)

}  // namespace sawfly
