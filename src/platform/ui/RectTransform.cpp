/*
 * Computes where a UI element lands on the screen. Place collects the elements from this one up to
 * the canvas, then walks them back down, nesting each unscaled rectangle in the previous one while
 * the local scales build up separately. Only at the end are the two combined and converted to
 * pixels. The public rectangle and scale queries repeat this work on each call, so they follow
 * changes to anchors, scales or screen size at once.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/base/EngineModule.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace sf {

SF_REGISTER(RectTransform, type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

ScreenRect RectTransform::LocalRect(const ScreenRect& parent) const {
    const glm::vec2 parentSize = parent.size();
    // With a parent 0 to 1000 wide, both anchors and the pivot at 0.5, sizeDelta 200 and
    // anchoredPosition 10, lo and hi are 500, the pivot lands at 510 and the result spans 410 to
    // 610.
    const glm::vec2 lo = parent.min + anchorMin * parentSize;
    const glm::vec2 hi = parent.min + anchorMax * parentSize;
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return ScreenRect{min, min + size};
}

Canvas* RectTransform::canvas() const {
    return sceneObject().GetComponentInParent<Canvas>();
}

RectTransform::Placement RectTransform::Place(bool withOwnScale) const {
    Canvas* root = canvas();
    if (root == nullptr) {
        const Screen& screen = EngineModule<Screen>::Get();
        return {ScreenRect{glm::vec2(0.0f), glm::vec2(screen.width(), screen.height())}, glm::vec2(1.0f)};
    }
    // Lay out from the canvas down to this element, each inside the nearest laid-out ancestor.
    std::vector<const RectTransform*> chain;
    // Stops below the canvas object, whose rectangle comes from canvasRect(). An object without a
    // RectTransform is skipped, and its local scale with it.
    for (const SceneObject* o = &sceneObject(); o != nullptr && o != &root->sceneObject(); o = o->parent()) {
        if (const RectTransform* rt = o->GetComponent<RectTransform>())
            chain.push_back(rt);
    }
    // Layout stays in unscaled canvas units; the scales build one map p -> offset + scale * p from
    // an element's own units to the canvas, each level scaling about its own pivot.
    ScreenRect rect = root->canvasRect();
    glm::vec2 scale(1.0f);
    glm::vec2 offset(0.0f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = (*it)->LocalRect(rect);
        // This element is first in the chain and so last in this reversed walk: leaving here keeps
        // its layout and its ancestors' scales but omits its own.
        if (!withOwnScale && *it == this)
            break;
        const glm::vec3 local = (*it)->transform().localScale();
        const glm::vec2 own(local.x, local.y);
        if (own == glm::vec2(1.0f))
            continue;
        const glm::vec2 pivotAt = rect.min + rect.size() * (*it)->pivot;
        // Keeps the pivot fixed: for a pivot at 100 and own scale 0.5 the offset is 50, and 50 +
        // 0.5 * 100 is 100 again. The shift is in this level's units, so it needs the ancestors'
        // scale, before own is multiplied in.
        offset += scale * (pivotAt - own * pivotAt);
        scale *= own;
    }
    const glm::vec2 a = offset + scale * rect.min;
    const glm::vec2 b = offset + scale * rect.max;
    const float pixels = root->scaleFactor();
    // A negative scale swaps the corners; sorting them per axis keeps min below max, which
    // Contains relies on.
    return {ScreenRect{glm::min(a, b) * pixels, glm::max(a, b) * pixels}, scale};
}

ScreenRect RectTransform::screenRect() const {
    return Place(true).rect;
}

ScreenRect RectTransform::restRect() const {
    return Place(false).rect;
}

glm::vec2 RectTransform::drawScale() const {
    return Place(true).scale;
}

}  // namespace sf
