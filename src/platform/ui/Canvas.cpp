#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/base/EngineModule.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"

namespace sf {

SF_REGISTER(Canvas, type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Order(-1000);
}

float Canvas::scaleFactor() const {
    const Screen& screen = EngineModule<Screen>::Get();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log(static_cast<float>(screen.width()) / referenceResolution.x);
    const float byHeight = std::log(static_cast<float>(screen.height()) / referenceResolution.y);
    const float match =
        matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

ScreenRect Canvas::canvasRect() const {
    const Screen& screen = EngineModule<Screen>::Get();
    const float scale = scaleFactor();
    return ScreenRect{glm::vec2(0.0f), glm::vec2(static_cast<float>(screen.width()) / scale,
                                                 static_cast<float>(screen.height()) / scale)};
}

Button* Canvas::ButtonAt(glm::vec2 pixel) const {
    // Later in hierarchy order is drawn on top, so the last hit wins.
    Button* hit = nullptr;
    for (Button* button : sceneObject().GetComponentsInChildren<Button>(false)) {
        if (!button->interactable || !button->isActiveAndEnabled())
            continue;
        // A nested canvas handles its own buttons.
        if (button->sceneObject().GetComponentInParent<Canvas>() != this)
            continue;
        const RectTransform* rect = button->GetComponent<RectTransform>();
        if (rect != nullptr && rect->screenRect().Contains(pixel))
            hit = button;
    }
    return hit;
}

void Canvas::OnFrame() {
    for (const Touch& touch : EngineModule<Input>::Get().touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                if (Button* button = ButtonAt(touch.position)) {
                    pressed_[touch.fingerId] = Ref<Button>(button);
                } else {
                    pressed_.erase(touch.fingerId);
                }
                break;
            case TouchPhase::Ended: {
                auto it = pressed_.find(touch.fingerId);
                if (it == pressed_.end())
                    break;
                Ref<Button> pressed = it->second;
                pressed_.erase(it);
                Button* button = pressed.Get();
                if (button == nullptr || !button->interactable || !button->isActiveAndEnabled())
                    break;
                const RectTransform* rect = button->GetComponent<RectTransform>();
                if (rect != nullptr && rect->screenRect().Contains(touch.position))
                    button->Click();
                break;
            }
            case TouchPhase::Canceled:
                pressed_.erase(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

void Canvas::OnDisable() {
    pressed_.clear();
}

}  // namespace sf
