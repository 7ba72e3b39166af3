#pragma once

#include <cstdint>

#include "platform/reflect/EnumTable.h"

namespace sawfly {

// Direction of a swipe. The detector only ever reports Left and Right.
enum class SwipeDirection : int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};
SF_ENUM(SwipeDirection, Up, Down, Left, Right)

}  // namespace sawfly
