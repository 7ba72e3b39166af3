/*
 * Registers the image's fields and works out which part of its rectangle and texture a fill leaves
 * visible.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace sf {

SF_REGISTER(Image, type) {
    type.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

ScreenRect Image::DrawnRect(const ScreenRect& rect, glm::vec4* uv) const {
    ScreenRect drawn = rect;
    glm::vec4 part(0.0f, 0.0f, 1.0f, 1.0f);
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        // Indexes x or y; in the uv vector the same axis has its minimum at axis and its maximum
        // at axis + 2.
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // For a span of 100 to 300 and amount 0.25 the length is 50: origin 0 draws 100 to 150
        // with uv 0 to 0.25, any other origin 250 to 300 with uv 0.75 to 1.
        const float length = rect.size()[axis] * amount;
        if (fillOrigin == 0) {
            drawn.max[axis] = rect.min[axis] + length;
            part[axis + 2] = amount;
        } else {
            drawn.min[axis] = rect.max[axis] - length;
            part[axis] = 1.0f - amount;
        }
    }
    if (uv != nullptr)
        *uv = part;
    return drawn;
}

}  // namespace sf
