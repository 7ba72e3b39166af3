#pragma once

#include <cstdint>

#include "platform/reflect/EnumTable.h"

namespace sawfly {

// Direction of the player's sideways movement in one frame of steering.
enum class MovementDirection : int32_t {
    LEFT = -1,
    STOP = 0,
    RIGHT = 1,
};
SF_ENUM(MovementDirection, LEFT, STOP, RIGHT)

}  // namespace sawfly
