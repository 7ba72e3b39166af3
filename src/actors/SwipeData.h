#pragma once

#include <glm/glm.hpp>

#include "actors/SwipeDirection.h"

namespace sawfly {

// One raised swipe. Positions are screen pixels, origin bottom-left.
struct SwipeData {
    // The finger's latest position when the swipe was raised.
    glm::vec2 StartPosition{0.0f};
    // The anchor the travel was measured from: where the touch began or the previous swipe was raised.
    glm::vec2 EndPosition{0.0f};
    SwipeDirection Direction = SwipeDirection::Left;
};

}  // namespace sawfly
