/*
 * Turns the touches of one finger into swipe events. The frame hook keeps two points, an anchor
 * and the finger's latest position, and passes them to the distance check. A long enough travel is
 * raised to the listeners and moves the anchor, so one long drag can raise several swipes.
 */
#include "actors/SwipeDetector.h"

#include <cmath>

#include "core/GameController.h"
#include "platform/engine/Engine.h"

namespace sawfly {

SF_REGISTER(SwipeDetector, type) {
    type.Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease)
        .Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe)
        .Operation("DetectSwipe", &SwipeDetector::DetectSwipe)
        .Operation("SendClick", &SwipeDetector::SendClick);
}

void SwipeDetector::OnFrame() {
    const sf::Input& input = engine().input();
    if (input.touchCount() != 1) {
        return;
    }
    const sf::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
        case sf::TouchPhase::Began:
            // Both points start equal, so a new touch has travelled zero and cannot inherit
            // distance from the one before.
            fingerUpPosition = touch.position;
            fingerDownPosition = touch.position;
            anchorFinger_ = touch.fingerId;
            break;
        case sf::TouchPhase::Moved:
            if (touch.fingerId == anchorFinger_ && !detectSwipeOnlyAfterRelease) {
                fingerDownPosition = touch.position;
                DetectSwipe();
            }
            break;
        case sf::TouchPhase::Ended:
            // A release is checked in both modes; while swipes are also raised during movement, it
            // measures only what is left since the last one.
            if (touch.fingerId == anchorFinger_) {
                fingerDownPosition = touch.position;
                DetectSwipe();
            }
            anchorFinger_ = -1;
            break;
        case sf::TouchPhase::Stationary:
        case sf::TouchPhase::Canceled:
            break;
    }
}

void SwipeDetector::DetectSwipe() {
    if (!SwipeDistanceCheckMet()) {
        return;
    }
    // Returning here leaves the anchor where it was, so travel made during GAMEOVER is not used
    // up.
    if (GameController::Instance().currentGameState == GameState::GAMEOVER) {
        return;
    }
    // Only the horizontal sign decides; a purely vertical gesture counts as Left.
    const SwipeDirection direction =
        fingerDownPosition.x - fingerUpPosition.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    SendSwipe(direction);
    // The anchor moves only after the event, which still needs the old one. With a threshold of 20
    // and an anchor at x = 100, a finger at 125 raises Right; the next horizontal swipe needs x
    // above 145 or below 105.
    fingerUpPosition = fingerDownPosition;
}

bool SwipeDetector::SwipeDistanceCheckMet() const {
    // The axes are tested separately, and exactly the threshold is not enough: with 20, a diagonal
    // of 15 by 15 is no swipe although it is about 21 long.
    return VerticalMovementDistance() > minDistanceForSwipe ||
           HorizontalMovementDistance() > minDistanceForSwipe;
}

float SwipeDetector::VerticalMovementDistance() const {
    return std::fabs(fingerDownPosition.y - fingerUpPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
    return std::fabs(fingerDownPosition.x - fingerUpPosition.x);
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    OnSwipe.Raise(SwipeData{fingerDownPosition, fingerUpPosition, direction});
}

void SwipeDetector::SendClick() {
    OnClick.Raise();
}

}  // namespace sawfly
