#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sf {
class Renderer;
}

namespace sawfly {

// Gives an object a random glow colour at start: "_FresnelColor" gets the colour (hue 0..1,
// saturation 1, value 0.5..1) and "_InnerGlow" the colour of its hue and saturation at value
// v - 80, converted without clamping (so its channels come out zero or negative), on the material of
// `color` and, when set, of `color_2`.
class ColorInfo : public sf::Component {
    SF_COMPONENT(ColorInfo, sf::Component)

    // Scene data.
    sf::Ref<sf::Renderer> color;
    // May be absent.
    sf::Ref<sf::Renderer> color_2;
    // Hue, saturation and value of the chosen colour (value after the shift), each set at start.
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;

    static constexpr float kInnerGlowValueShift = 80.0f;

    void OnStart() override;
};

}  // namespace sawfly
