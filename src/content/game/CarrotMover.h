#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

class GameController;

// The level's moving target (the "carrot" the rig root follows): carries its own object along the
// children of `Waypoints`, in sibling order, at `Speed`, then `RunOut` units further along the last
// leg, and stops there. It moves only while the game state is PLAYING, so it pauses with the game.
// It starts at its own scene position and heads for the first waypoint ahead of it (the first whose
// z is greater than its own), so a carrot placed mid-level does not run back. It keeps its own height:
// only the waypoints' x and z are followed, so the rig flies above the ground the chain lies on.
class CarrotMover : public sf::Component {
    SF_COMPONENT(CarrotMover, sf::Component)

public:
    // Scene data.
    // The level's waypoint chain (the LevelGenerator's WAY_POINTS_CONTAINER).
    sf::Ref<sf::SceneObject> Waypoints;
    // World units per second, > 0.
    float Speed = 3.0f;
    // World units travelled past the last waypoint, along the last leg, >= 0.
    float RunOut = 30.0f;

    // Taken at start.
    sf::Ref<GameController> GC;

    void OnStart() override;
    void OnFrame() override;

    // True once it has reached the end of its run.
    bool arrived() const { return arrived_; }

private:
    // Index of the waypoint it heads for; the waypoint count means the run-out point.
    size_t next_ = 0;
    glm::vec3 runOutPoint_{0.0f};
    float height_ = 0.0f;
    bool arrived_ = false;
};

}  // namespace sawfly
