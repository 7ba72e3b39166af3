#include "platform/ui/RectTransform.h"

#include "platform/base/EngineModule.h"
#include "platform/render/Screen.h"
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

ScreenRect RectTransform::screenRect() const {
    Canvas* root = canvas();
    if (root == nullptr) {
        const Screen& screen = EngineModule<Screen>::Get();
        return ScreenRect{glm::vec2(0.0f), glm::vec2(screen.width(), screen.height())};
    }
    // Lay out from the canvas down to this element, each inside the nearest laid-out ancestor.
    std::vector<const RectTransform*> chain;
    for (const SceneObject* o = &sceneObject(); o != nullptr && o != &root->sceneObject(); o = o->parent()) {
        if (const RectTransform* rt = o->GetComponent<RectTransform>())
            chain.push_back(rt);
    }
    ScreenRect rect = root->canvasRect();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = (*it)->LocalRect(rect);
    }
    const float scale = root->scaleFactor();
    return ScreenRect{rect.min * scale, rect.max * scale};
}

}  // namespace sf
