#pragma once

#include "actors/TiltType.h"
#include "platform/base/Routine.h"
#include "platform/scene/Component.h"

namespace sf {
class Transform;
}

namespace sawfly {

// Tilt and shake animations of the drone's model: local-rotation tweens about its local z axis,
// sequenced by timed routines. One routine at a time owns the drone (DroneAnimation); requests
// without force are refused while it is owned. Every routine tweens to (0, 0, z), shortest way,
// linear, then waits 0.2 s:
//   TiltLeft                 z  15, 0.2 s; frees the drone when its tween completes
//   TiltRight                z -15, 0.2 s; frees the drone after the wait
//   ReturnToDefaultPosition  z   0, 0.2 s; frees the drone when its tween completes
//   Shake                    z  15, 0.1 s, then z -15, 0.1 s and frees the drone; after the wait
//                            starts ReturnToDefaultPosition without handing it the drone
class DroneTilt : public sf::Component {
    SF_COMPONENT(DroneTilt, sf::Component)

    // The routine that owns the drone; null when free.
    sf::RoutineHandle DroneAnimation;
    // The drone's visual model (scene data).
    sf::Ref<sf::Transform> DroneVisualRepresentation;

    // With force: every routine of this component stops (running tweens go on) and the drone is
    // free. Then, if free, the routine for `direction` starts and owns the drone.
    void Tilt(TiltType direction, bool ForceStopTheAnimation);

    sf::Routine TiltLeft();
    sf::Routine TiltRight();
    sf::Routine Shake();
    sf::Routine ReturnToDefaultPosition();
};

}  // namespace sawfly
