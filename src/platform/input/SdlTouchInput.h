#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/input/MouseFinger.h"
#include "platform/input/TouchFeed.h"

union SDL_Event;

namespace sf {

// Turns SDL's mouse and finger events into touch feed events: the left mouse button is one finger
// (MouseFinger), each real finger of each touch device a contact of its own (non-negative numbers,
// reused after release). SDL's normalised top-left finger coordinates and window mouse coordinates
// become pixels of the drawable with the origin at the bottom-left.
class SdlTouchInput {
public:
    explicit SdlTouchInput(TouchFeed& feed) : feed_(feed), mouse_(feed) {}

    // `windowSize` in SDL window coordinates, `drawableSize` in pixels (they differ on high-DPI
    // screens). True when the event was a pointer event.
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Focus lost: every held contact is cancelled.
    void CancelAll();

private:
    int64_t ContactFor(int64_t device, int64_t finger, bool create);
    TouchFeed& feed_;
    MouseFinger mouse_;
    std::map<std::pair<int64_t, int64_t>, int64_t> contacts_;
};

}  // namespace sf
