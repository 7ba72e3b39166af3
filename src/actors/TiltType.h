#pragma once

#include <cstdint>

#include "platform/reflect/EnumTable.h"

namespace sawfly {

// Animation a DroneTilt request asks for.
enum class TiltType : int32_t {
    TILT_LEFT = 0,
    TILE_RIGHT = 1,
    SHAKE = 2,
    DEFAULT = 3,
};
SF_ENUM(TiltType, TILT_LEFT, TILE_RIGHT, SHAKE, DEFAULT)

}  // namespace sawfly
