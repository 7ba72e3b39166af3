/*
 * Turns an ending into display text through a switch without a default, so a value such as 7 falls
 * through and gives "7".
 */
#include "core/EndingType.h"

namespace sawfly {

std::string EndingTypeName(EndingType type) {
    switch (type) {
        case EndingType::NOT_INTERACTIVE:
            return "NOT_INTERACTIVE";
        case EndingType::INTERACTIVE_DISTAND_CAMERA:
            return "INTERACTIVE_DISTAND_CAMERA";
        case EndingType::INTERACTIVE_CLOSE_UP:
            return "INTERACTIVE_CLOSE_UP";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace sawfly
