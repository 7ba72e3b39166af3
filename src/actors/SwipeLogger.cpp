#include "actors/SwipeLogger.h"

#include "actors/ISwipeEvents.h"
#include "actors/SwipeDetector.h"
#include "platform/base/DebugLog.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(SwipeLogger, type) {}

void SwipeLogger::OnCreate() {
    onSwipe_ = SwipeDetector::OnSwipe.Connect(this, &SwipeLogger::SwipeDetector_OnSwipe);
    onClick_ = SwipeDetector::OnClick.Connect(this, &SwipeLogger::SwipeDetector_OnClick);
}

void SwipeLogger::OnDisable() {
    onSwipe_.Disconnect();
    onClick_.Disconnect();
}

// A missing receiver is logged, not thrown: an exception would end the raise and keep the swipe
// from the forwarders subscribed after this one.
ISwipeEvents* SwipeLogger::Receiver() const {
    ISwipeEvents* receiver = GetComponent<ISwipeEvents>();
    if (receiver == nullptr) {
        sf::DebugLog::LogError("SwipeLogger on '" + sceneObject().name() +
                               "': no component implementing ISwipeEvents on this object");
    }
    return receiver;
}

void SwipeLogger::SwipeDetector_OnSwipe(SwipeData data) {
    if (ISwipeEvents* receiver = Receiver()) {
        receiver->ExecuteSwipe(data);
    }
}

void SwipeLogger::SwipeDetector_OnClick() {
    if (ISwipeEvents* receiver = Receiver()) {
        receiver->ExecuteClick();
    }
}

}  // namespace sawfly
