#pragma once

#include <glm/glm.hpp>

#include "core/IMovmentAnimaton.h"
#include "core/MovementDirection.h"
#include "platform/scene/Component.h"

namespace sawfly {

class GameController;

// Turns the horizontal screen position of touch 0 into a local-x target of the player object (the
// left screen edge maps to -HorizontalDragRange, the right edge to +HorizontalDragRange) and eases
// the object towards it by a fixed fraction per physics step. Works in the parent's (the rig
// root's) local space. Each steering frame reports the target's direction to the IMovmentAnimaton
// on the same object.
class MovementScript : public sf::Component {
    SF_COMPONENT(MovementScript, sf::Component)

private:
    sf::Ref<GameController> GC;
    sf::Ref<IMovmentAnimaton> moveAnimation;

public:
    // Last finger position in the main camera's viewport coordinates (x 0..1 left to right, z 0).
    glm::vec3 mousePosition{0.0f};
    // Local-position target (x and y used).
    glm::vec3 newDestination{0.0f};
    // The target of the previous steering frame.
    glm::vec3 previousDestination{0.0f};
    // Fraction of the remaining gap closed per physics step, clamped to 0..1 when used.
    float moveSpeed = 0.0f;
    // Half-width of the local x range.
    float HorizontalDragRange = 0.0f;

private:
    // Set by the first playing frame with a touch; never reset.
    bool FirstTouch = false;

public:
    MovementDirection moveDirection = MovementDirection::STOP;
    // Steering switch, cleared at the finish line by the endings that take control away.
    bool CanMove = true;

    // GC, moveAnimation; both destinations = the current local position.
    void OnStart() override;
    // While PLAYING and CanMove: target and direction from touch 0, then the tilt request.
    void OnFrame() override;
    // While CanMove: local (x, y) eased towards the target, local z forced to 0.
    void OnPhysicsStep() override;

    bool firstTouch() const { return FirstTouch; }
};

}  // namespace sawfly
