/*
 * Scales the UI to the screen and turns touches into button presses and clicks. Each frame OnFrame
 * walks the touches, keeps in pressed_ which button a finger went down on, and gathers in held the
 * buttons that should look pressed now. It then compares held with shownPressed_, the list left by
 * the frame before, releasing dropped buttons before pressing the current ones. OnDisable drops
 * both records, so no press outlives the canvas's enabled state.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    // A side of zero or less has no usable ratio or logarithm, so one unit becomes one pixel.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // Averaging logarithms averages the ratios geometrically. A 2160 x 1920 screen against 1080 x
    // 1920 has ratios 2 and 1: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    const float byWidth = std::log(static_cast<float>(screen.width()) / referenceResolution.x);
    const float byHeight = std::log(static_cast<float>(screen.height()) / referenceResolution.y);
    const float match =
        matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

ScreenRect Canvas::canvasRect() const {
    const Screen& screen = EngineModule<Screen>::Get();
    // Dividing by the scale here cancels the later conversion to pixels, so the rectangle covers
    // the full screen at any scale factor.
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
        if (Reaches(*button, pixel))
            hit = button;
    }
    return hit;
}

bool Canvas::Reaches(const Button& button, glm::vec2 pixel) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    // Points on the edges count as inside; a button without a RectTransform is never reached.
    return rect != nullptr && rect->restRect().Contains(pixel);
}

Button* Canvas::Usable(const Ref<Button>& pressed) {
    // Asked again at each use, because the button may have gone, been disabled or stopped being
    // interactable since the finger went down.
    Button* button = pressed.Get();
    return button != nullptr && button->interactable && button->isActiveAndEnabled() ? button : nullptr;
}

void Canvas::OnFrame() {
    std::vector<Button*> held;
    for (const Touch& touch : EngineModule<Input>::Get().touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                if (Button* button = ButtonAt(touch.position)) {
                    pressed_[touch.fingerId] = Ref<Button>(button);
                    held.push_back(button);
                } else {
                    // If the finger id still has an entry from an earlier touch, it must go, or
                    // lifting the finger over that old button would click it.
                    pressed_.erase(touch.fingerId);
                }
                break;
            case TouchPhase::Ended: {
                auto it = pressed_.find(touch.fingerId);
                if (it == pressed_.end())
                    break;
                Button* button = Usable(it->second);
                // Erased before the click runs: a binding may disable this canvas, whose OnDisable
                // clears the map and would invalidate the iterator.
                pressed_.erase(it);
                if (button != nullptr && Reaches(*button, touch.position)) {
                    // Let go before the click, so a click that hides the screen finds it at rest.
                    button->SetPressed(false);
                    button->Click();
                }
                break;
            }
            case TouchPhase::Canceled:
                // Adds nothing to held, so the loop below releases the button without a click.
                pressed_.erase(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                auto it = pressed_.find(touch.fingerId);
                Button* button = it != pressed_.end() ? Usable(it->second) : nullptr;
                // Outside the rectangle only held misses the button; its entry in pressed_ stays,
                // which lets the finger slide back in.
                if (button != nullptr && Reaches(*button, touch.position))
                    held.push_back(button);
                break;
            }
        }
    }
    // A button looks pressed while any finger that went down on it is inside it.
    for (const Ref<Button>& shown : shownPressed_) {
        Button* button = shown.Get();
        if (button != nullptr && std::find(held.begin(), held.end(), button) == held.end())
            button->SetPressed(false);
    }
    shownPressed_.clear();
    for (Button* button : held) {
        // Two fingers on one button list it twice; SetPressed ignores the repeat.
        button->SetPressed(true);
        shownPressed_.emplace_back(button);
    }
}

void Canvas::OnDisable() {
    // A finger still down is forgotten, so it has to begin a new touch before it can click here
    // again.
    pressed_.clear();
    for (const Ref<Button>& shown : shownPressed_) {
        if (Button* button = shown.Get())
            button->SetPressed(false);
    }
    shownPressed_.clear();
}

}  // namespace sf
