#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace sf {

// Phase of a touch in the current frame. A touch is Began in the frame it appears and Ended or
// Canceled in the frame it goes; in between it is Moved when its position changed since the
// previous frame and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small number that stays with the finger while it is down; freed ids are reused.
    int32_t fingerId = 0;
    // Pixels, origin at the bottom-left corner of the screen.
    glm::vec2 position{0.0f};
    // Pixels moved since the previous frame (zero in the Began frame).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace sf
