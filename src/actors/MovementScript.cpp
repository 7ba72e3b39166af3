/*
 * Steers the player sideways in two halves that share newDestination: the frame hook turns the
 * finger position into a target, and the physics hook eases the object towards it. The last touch
 * position is remembered, so the object keeps heading there after the finger lifts. Clearing
 * CanMove stops both hooks, but only the frame hook also waits for PLAYING.
 */
#include "actors/MovementScript.h"

#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(MovementScript, type) {
    type.Field("moveSpeed", &MovementScript::moveSpeed)
        .Field("HorizontalDragRange", &MovementScript::HorizontalDragRange)
        .Field("moveDirection", &MovementScript::moveDirection)
        .Field("CanMove", &MovementScript::CanMove);
}

void MovementScript::OnStart() {
    GC = &GameController::Instance();
    moveAnimation = GetComponent<IMovmentAnimaton>();
    // Until a frame sets a target, the physics step eases towards the object's own position, so x
    // and y hold still.
    newDestination = transform().localPosition();
    previousDestination = transform().localPosition();
}

void MovementScript::OnFrame() {
    if (GC->currentGameState != GameState::PLAYING || !CanMove) {
        return;
    }
    const sf::Input& input = engine().input();
    if (input.touchCount() > 0) {
        FirstTouch = true;
        const glm::vec2 screen = input.GetTouch(0).position;
        // Without a main camera there is no viewport to map into; the last position stays.
        if (const sf::Camera* camera = sf::Camera::main()) {
            mousePosition = camera->ScreenToViewportPoint(glm::vec3(screen.x, screen.y, 0.0f));
        }
    }
    if (!FirstTouch) {
        moveDirection = MovementDirection::STOP;
        newDestination = glm::vec3(0.0f);
        previousDestination = glm::vec3(0.0f);
        return;
    }
    // For a range of 2, viewport x 0.75 gives 2 * (1.5 - 1) = 1, and the screen centre gives 0.
    const float target = HorizontalDragRange * (mousePosition.x * 2.0f - 1.0f);
    newDestination.x = target;
    // A NaN on either side matches none of the three and keeps the last direction.
    if (previousDestination.x < target) {
        // LEFT means the target moved towards larger x; PlayerScript::MovementAnimation relies on
        // this when it picks the tilt.
        moveDirection = MovementDirection::LEFT;
    } else if (previousDestination.x > target) {
        moveDirection = MovementDirection::RIGHT;
    } else if (previousDestination.x == target) {
        moveDirection = MovementDirection::STOP;
    }
    previousDestination = newDestination;
    if (IMovmentAnimaton* animation = moveAnimation.Get()) {
        animation->MovementAnimation(moveDirection);
    }
}

void MovementScript::OnPhysicsStep() {
    if (!CanMove) {
        return;
    }
    float t = moveSpeed;
    if (t < 0.0f) {
        t = 0.0f;
    } else if (t > 1.0f) {
        t = 1.0f;
    }
    // A fixed fraction per step, deliberately not scaled by the step length.
    const glm::vec3 p = transform().localPosition();
    // With t = 0.2 and a target of 1, x goes 0, 0.2, 0.36: the steps get smaller as the gap
    // closes.
    transform().SetLocalPosition(
        glm::vec3(p.x + (newDestination.x - p.x) * t, p.y + (newDestination.y - p.y) * t, 0.0f));
}

}  // namespace sawfly
