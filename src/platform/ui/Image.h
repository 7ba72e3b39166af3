#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace sf {

// A sprite (or a plain rectangle without one) tinted by its colour. With type Filled only a part is
// drawn: fillAmount (0..1) of the rectangle, horizontally from the left (fillOrigin 0) or the right
// (fillOrigin 1), or vertically from the bottom (0) or the top (1).
class Image : public Graphic {
    SF_COMPONENT(Image, Graphic)

    enum class Type : int32_t { Simple, Filled };
    enum class FillMethod : int32_t { Horizontal, Vertical };

    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int32_t fillOrigin = 0;
    float fillAmount = 1.0f;

    // The part of `rect` that is drawn (the whole of it unless Filled), and the matching part of the
    // 0..1 texture square in `uv` (min x, min y, max x, max y).
    ScreenRect DrawnRect(const ScreenRect& rect, glm::vec4* uv = nullptr) const;
};

}  // namespace sf
