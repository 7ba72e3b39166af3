#pragma once

#include <cstdint>

#include <string>
#include "platform/reflect/EnumTable.h"

namespace sawfly {

// Ending sequence a level plays after the finish line; its enumerator name is shown on the HUD.
enum class EndingType : int32_t {
    NOT_INTERACTIVE = 0,
    INTERACTIVE_DISTAND_CAMERA = 1,
    INTERACTIVE_CLOSE_UP = 2,
};
SF_ENUM(EndingType, NOT_INTERACTIVE, INTERACTIVE_DISTAND_CAMERA, INTERACTIVE_CLOSE_UP)

// The enumerator's name ("NOT_INTERACTIVE", ...); a stored value outside the enumeration gives its
// decimal number, as an unnamed enum value prints.
std::string EndingTypeName(EndingType type);

}  // namespace sawfly
