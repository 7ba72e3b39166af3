#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace sf {

class Button;

// Root of a UI tree. UI elements are descendants of the canvas object; they are drawn over the 3D
// scene in hierarchy order (later siblings on top), canvases in increasing sortingOrder.
//
// Scaling: the layout is made for `referenceResolution` (1080 x 1920, portrait) and scaled to the
// screen by scaleFactor() = exp(lerp(log(w / refW), log(h / refH), matchWidthOrHeight)): with the
// default 0.5 a screen of another shape keeps the geometric mean of both ratios.
//
// Clicks: the canvas's frame hook runs before the game's (execution order -1000), right after the
// input update of tick step 4. A touch that begins on an interactable button (the topmost under the
// finger) and ends inside that same button's rectangle clicks it; a touch that ends outside, or is
// cancelled, does not. While the finger is down and inside the button (at its rest size), the
// button is held pressed (Button::SetPressed); sliding off lets it go, sliding back presses it
// again. Touches are never consumed: game code sees them as well.
class Canvas : public Component {
    SF_COMPONENT(Canvas, Component)

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int32_t sortingOrder = 0;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units: (0,0) to screen size / scaleFactor().
    ScreenRect canvasRect() const;
    // The topmost interactable, active and enabled button under `pixel`, or nullptr.
    Button* ButtonAt(glm::vec2 pixel) const;

    void OnFrame() override;
    void OnDisable() override;

private:
    // The button's rectangle at rest contains `pixel`.
    static bool Reaches(const Button& button, glm::vec2 pixel);
    // The button still takes touches, or nullptr.
    static Button* Usable(const Ref<Button>& pressed);

    // Finger id -> the button it went down on.
    std::map<int32_t, Ref<Button>> pressed_;
    // Buttons this canvas holds pressed since the last frame.
    std::vector<Ref<Button>> shownPressed_;
};

}  // namespace sf
