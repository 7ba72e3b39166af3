#pragma once

#include <glm/glm.hpp>

#include "platform/input/TouchFeed.h"

namespace sf {

// The mouse as one finger: the left button down is a touch, motion while it is held moves it,
// release ends it. The window host calls these from its mouse events with bottom-left pixels.
class MouseFinger {
public:
    static constexpr int64_t kContact = -1;

    explicit MouseFinger(TouchFeed& feed) : feed_(feed) {}
    void ButtonDown(glm::vec2 position);
    void Motion(glm::vec2 position);
    void ButtonUp(glm::vec2 position);
    // Focus lost or the window left while held: the touch is cancelled.
    void Lost();
    bool held() const { return held_; }

private:
    TouchFeed& feed_;
    bool held_ = false;
};

}  // namespace sf
