#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "actors/SwipeData.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Watches a single finger and raises OnSwipe each time it has travelled more than
// minDistanceForSwipe pixels along either axis from its anchor; the anchor then moves to the finger.
// With none or several touches on the screen nothing is read. Nothing is raised in GAMEOVER.
class SwipeDetector : public sf::Component {
    SF_COMPONENT(SwipeDetector, sf::Component)

private:
    // Swipes only when the finger is lifted, not while it moves.
    bool detectSwipeOnlyAfterRelease = false;
    // Travel in screen pixels that must be exceeded.
    float minDistanceForSwipe = 20.0f;
    // The finger's latest position.
    glm::vec2 fingerDownPosition{0.0f};
    // The anchor.
    glm::vec2 fingerUpPosition{0.0f};
    // Finger id of the touch whose began phase set the anchor; -1 for none. Moves and releases of a
    // touch whose beginning was not seen (already down at the first frame, or begun while another
    // finger was down) are ignored: they would measure from a zero or another finger's anchor.
    int32_t anchorFinger_ = -1;

public:
    // Class-wide; shared by all detectors and listeners. Each starts with a do-nothing handler.
    static inline sf::Event<SwipeData> OnSwipe;
    // Raised by no detection path.
    static inline sf::Event<> OnClick;

    void OnFrame() override;

    void DetectSwipe();
    bool SwipeDistanceCheckMet() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    // OnSwipe with {fingerDownPosition, fingerUpPosition, direction}.
    void SendSwipe(SwipeDirection direction);
    void SendClick();

    // Scene values, for scene builders and tests.
    void Configure(bool onlyAfterRelease, float minDistance) {
        detectSwipeOnlyAfterRelease = onlyAfterRelease;
        minDistanceForSwipe = minDistance;
    }
};

}  // namespace sawfly
