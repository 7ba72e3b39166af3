#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace sf {

// A value between minValue and maxValue, shown by `fillRect`: its horizontal anchors span the
// parent from the left up to the value's fraction (updated in the late-frame hook). `value` may be
// written directly; normalizedValue() clamps it.
class Slider : public Component {
    SF_COMPONENT(Slider, Component)

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<RectTransform> fillRect;

    // Clamped to [minValue, maxValue].
    void SetValue(float newValue);
    // (value - minValue) / (maxValue - minValue) clamped to [0, 1]; 0 when the range is empty.
    float normalizedValue() const;
    void UpdateFill();

    void OnLateFrame() override;
};

}  // namespace sf
