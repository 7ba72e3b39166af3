#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace sf {

// Base of drawn UI elements (Text, Image): their tint colour. Needs a
// RectTransform on the same object for its rectangle.
class Graphic : public Component {
    SF_COMPONENT(Graphic, Component)

    Color color = Color::White();
    // A multiplier on `color` that interactive widgets set while they show a state (a pressed
    // button darkens its graphics). Run-time only: not stored, so `color` stays the element's own.
    Color stateTint = Color::White();

    // What is drawn: `color` times `stateTint`, channel by channel.
    Color drawColor() const {
        return Color(color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                     color.a * stateTint.a);
    }
};

}  // namespace sf
