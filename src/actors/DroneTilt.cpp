/*
 * Tilt starts one coroutine per request, and each coroutine launches a tween on the model and then
 * waits. DroneAnimation marks the drone as taken: Tilt sets it, and a tween's completion or the
 * coroutine itself clears it. Tweens run apart from the coroutines, so stopping a coroutine does
 * not stop the turn it launched.
 */
#include "actors/DroneTilt.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace sawfly {

SF_REGISTER(DroneTilt, type) {
    type.Field("DroneVisualRepresentation", &DroneTilt::DroneVisualRepresentation);
}

namespace {

constexpr float kTiltAngle = 15.0f;
constexpr float kTiltSeconds = 0.2f;
// Two half swings of 0.1 s fill the 0.2 s hold, so the return to 0 is started about when the
// second swing ends.
constexpr float kShakeHalfSeconds = 0.1f;
constexpr float kHoldSeconds = 0.2f;

// A linear local turn of the model to (0, 0, z), or an empty handle without a model.
sf::Tween TurnModel(const sf::Ref<sf::Transform>& model, float z, float seconds) {
    sf::Transform* target = model.Get();
    if (target == nullptr) {
        return {};
    }
    return sf::Tween::LocalRotate(*target, glm::vec3(0.0f, 0.0f, z), seconds, sf::RotateMode::Shortest)
        .SetEase(sf::Ease::Linear);
}

// Completion steps hold the tilt through a Ref: the tween may outlive the component.
std::function<void()> FreeDrone(DroneTilt& tilt) {
    sf::Ref<DroneTilt> self(tilt);
    return [self] {
        if (DroneTilt* live = self.Get()) {
            live->DroneAnimation = {};
        }
    };
}

}  // namespace

void DroneTilt::Tilt(TiltType direction, bool ForceStopTheAnimation) {
    if (ForceStopTheAnimation) {
        // This also reaches the return that Shake starts, which DroneAnimation does not hold.
        StopAllRoutines();
        DroneAnimation = {};
    }
    // A refused request is dropped, not queued.
    if (DroneAnimation) {
        return;
    }
    switch (direction) {
        case TiltType::TILT_LEFT:
            DroneAnimation = StartRoutine(TiltLeft());
            break;
        case TiltType::TILE_RIGHT:
            DroneAnimation = StartRoutine(TiltRight());
            break;
        case TiltType::SHAKE:
            DroneAnimation = StartRoutine(Shake());
            break;
        case TiltType::DEFAULT:
            DroneAnimation = StartRoutine(ReturnToDefaultPosition());
            break;
    }
}

sf::Routine DroneTilt::TiltLeft() {
    TurnModel(DroneVisualRepresentation, kTiltAngle, kTiltSeconds).OnComplete(FreeDrone(*this));
    co_await sf::Wait{kHoldSeconds};
}

sf::Routine DroneTilt::TiltRight() {
    TurnModel(DroneVisualRepresentation, -kTiltAngle, kTiltSeconds);
    co_await sf::Wait{kHoldSeconds};
    // Runs only if the wait is reached to its end; when a forced Tilt stops this routine, Tilt
    // clears the handle itself.
    DroneAnimation = {};
}

sf::Routine DroneTilt::ReturnToDefaultPosition() {
    TurnModel(DroneVisualRepresentation, 0.0f, kTiltSeconds).OnComplete(FreeDrone(*this));
    co_await sf::Wait{kHoldSeconds};
}

sf::Routine DroneTilt::Shake() {
    // The completion step captures copies of the model reference and the free step instead of
    // this, since it may run after the component is gone.
    sf::Ref<sf::Transform> model = DroneVisualRepresentation;
    std::function<void()> free = FreeDrone(*this);
    TurnModel(model, kTiltAngle, kShakeHalfSeconds).OnComplete([model, free] {
        TurnModel(model, -kTiltAngle, kShakeHalfSeconds);
        free();
    });
    co_await sf::Wait{kHoldSeconds};
    // Without this the model would stay at -15 degrees.
    StartRoutine(ReturnToDefaultPosition());
}

}  // namespace sawfly
