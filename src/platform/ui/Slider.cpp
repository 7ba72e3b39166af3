/*
 * Keeps a slider's value in range and shows it through the fill's right anchor.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace sf {

SF_REGISTER(Slider, type) {
    type.Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("fillRect", &Slider::fillRect);
    type.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
    // Sorted because clamp needs its lower bound first, and minValue may be the larger.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(newValue, lo, hi);
    UpdateFill();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (range == 0.0f)
        return 0.0f;
    // A reversed range works too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = normalizedValue();
    }
}

void Slider::OnLateFrame() {
    // Picks up direct writes to the value or its limits, which bypass SetValue.
    UpdateFill();
}

}  // namespace sf
