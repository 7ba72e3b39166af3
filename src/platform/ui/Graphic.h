#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace sf {

// Base of drawn UI elements (Text, Image): their tint colour. Needs a
// RectTransform on the same object for its rectangle.
class Graphic : public Component {
    SF_COMPONENT(Graphic, Component)

    Color color = Color::White();
};

}  // namespace sf
