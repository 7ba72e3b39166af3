#pragma once

#include "actors/SwipeData.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Component.h"

namespace sawfly {

class ISwipeEvents;

// Forwards every swipe of every SwipeDetector to the first ISwipeEvents component on its own
// object. Subscribes in its creation hook only, so after a disable it stays deaf, also when enabled
// again.
class SwipeLogger : public sf::Component {
    SF_COMPONENT(SwipeLogger, sf::Component)

    void OnCreate() override;
    void OnDisable() override;

    void SwipeDetector_OnSwipe(SwipeData data);
    void SwipeDetector_OnClick();

private:
    ISwipeEvents* Receiver() const;

    sf::EventConnection onSwipe_;
    sf::EventConnection onClick_;
};

}  // namespace sawfly
