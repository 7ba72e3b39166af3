/*
 * Registers the fields that describe a text: string, size, alignment and font.
 */
#include "platform/ui/Text.h"

namespace sf {

SF_REGISTER(Text, type) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font);
}

}  // namespace sf
