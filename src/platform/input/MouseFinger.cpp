/*
 * Keeps the event stream well formed with one held flag: moves, ups and cancels are sent only
 * after a down.
 */
#include "platform/input/MouseFinger.h"

namespace sf {

void MouseFinger::ButtonDown(glm::vec2 position) {
    // A second press while held becomes a move, not another Down.
    if (held_) {
        feed_.Move(kContact, position);
        return;
    }
    held_ = true;
    feed_.Down(kContact, position);
}

void MouseFinger::Motion(glm::vec2 position) {
    if (held_)
        feed_.Move(kContact, position);
}

void MouseFinger::ButtonUp(glm::vec2 position) {
    if (!held_)
        return;
    held_ = false;
    feed_.Up(kContact, position);
}

void MouseFinger::Lost() {
    if (!held_)
        return;
    held_ = false;
    feed_.Cancel(kContact);
}

}  // namespace sf
