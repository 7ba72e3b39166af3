#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace sf {

// A string drawn inside its RectTransform's rectangle, in one line per '\n', at `fontSize` canvas
// units, aligned by `alignment`. Text that does not fit is drawn anyway (overflow).
class Text : public Graphic {
    SF_COMPONENT(Text, Graphic)

    enum class Alignment : int32_t {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    int32_t fontSize = 48;
    Alignment alignment = Alignment::MiddleCenter;
    // nullptr: the default font.
    AssetRef<Font> font;
};

}  // namespace sf
