/*
 * Translates SDL mouse and finger events into contacts on the touch feed. Handle converts
 * positions to bottom-left drawable pixels, then sends left-button mouse events through
 * MouseFinger and finger events through ContactFor, which keeps one number per (device, finger)
 * pair in contacts_. A pair enters that map on finger down and leaves it on finger up or in
 * CancelAll, which cancels whatever the map still holds.
 */
#include "platform/input/SdlTouchInput.h"

#include <algorithm>

#include <SDL.h>

namespace sf {

// Returns the number this device and finger already hold, or the lowest free one when create is
// set, otherwise -1. With 0 and 2 taken, a new finger gets 1.
int64_t SdlTouchInput::ContactFor(int64_t device, int64_t finger, bool create) {
    const auto key = std::make_pair(device, finger);
    auto it = contacts_.find(key);
    if (it != contacts_.end())
        return it->second;
    if (!create)
        return -1;
    int64_t free = 0;
    while (std::any_of(contacts_.begin(), contacts_.end(),
                       [free](const auto& entry) { return entry.second == free; })) {
        ++free;
    }
    contacts_[key] = free;
    return free;
}

bool SdlTouchInput::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 window(windowSize);
    const glm::vec2 drawable(drawableSize);
    auto mousePixels = [&](int x, int y) {
        // A window with a zero side would divide by zero, so the ratio falls back to 1. For an 800
        // x 600 window on a 1600 x 1200 drawable the ratio is 2, and a click at (100, 50) becomes
        // (200, 1100).
        const glm::vec2 ratio = window.x > 0 && window.y > 0 ? drawable / window : glm::vec2(1.0f);
        return glm::vec2(static_cast<float>(x) * ratio.x, drawable.y - static_cast<float>(y) * ratio.y);
    };
    auto fingerPixels = [&](float x, float y) { return glm::vec2(x * drawable.x, (1.0f - y) * drawable.y); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            mouse_.ButtonDown(mousePixels(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            mouse_.Motion(mousePixels(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            mouse_.ButtonUp(mousePixels(event.button.x, event.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse already arrives as MouseFinger; its synthetic finger copies are skipped.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return false;
            const glm::vec2 at = fingerPixels(event.tfinger.x, event.tfinger.y);
            const bool down = event.type == SDL_FINGERDOWN;
            const int64_t contact = ContactFor(event.tfinger.touchId, event.tfinger.fingerId, down);
            // A motion or up for a finger with no recorded down, for instance after CancelAll,
            // adds nothing to the feed but still counts as a pointer event.
            if (contact < 0)
                return true;
            if (down) {
                feed_.Down(contact, at);
            } else if (event.type == SDL_FINGERMOTION) {
                feed_.Move(contact, at);
            } else {
                feed_.Up(contact, at);
                contacts_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            }
            return true;
        }
        default:
            return false;
    }
}

void SdlTouchInput::CancelAll() {
    if (mouse_.held())
        mouse_.Lost();
    for (const auto& [key, contact] : contacts_)
        feed_.Cancel(contact);
    contacts_.clear();
}

}  // namespace sf
