#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// The stars screen's count-in: the stars it is given appear one after another, the first
// kFirstDelay seconds after the start and each next one kInterval later, each with a pop from
// nothing a little past its size and back over kPopSeconds. A star waiting for its turn keeps its
// active flag and is drawn at zero size (its Transform's x and y scale, which the UI draws with).
// The count only animates: it never holds back a control of the screen.
class StarsCountIn {
public:
    static constexpr float kFirstDelay = 0.3f;
    static constexpr float kInterval = 0.35f;
    static constexpr float kPopSeconds = 0.25f;

    // Hides `stars` and starts counting them in; a count still running is finished first.
    void Start(const std::vector<sf::SceneObject*>& stars);
    // Advances the count by `seconds`; `popped(index)` runs for each star whose pop begins, in order.
    void Advance(float seconds, const std::function<void(int32_t)>& popped);
    // Every star back at its own size at once, and no count running.
    void Finish();
    bool running() const { return !stars_.empty(); }
    // Stars whose pop has begun.
    int32_t counted() const { return counted_; }

    // The scale factor of a star `sinceTurn` seconds after its turn came: 0 before, 1 once settled.
    static float PopScale(float sinceTurn);

private:
    struct Star {
        sf::Ref<sf::SceneObject> object;
        glm::vec2 restScale{1.0f};
    };
    void Show(const Star& star, float factor) const;

    std::vector<Star> stars_;
    float elapsed_ = 0.0f;
    int32_t counted_ = 0;
};

}  // namespace sawfly
