/*
 * Registers a graphic's own colour, leaving its state tint unregistered.
 */
#include "platform/ui/Graphic.h"

namespace sf {

SF_REGISTER(Graphic, type) {
    type.Field("color", &Graphic::color);
}

}  // namespace sf
