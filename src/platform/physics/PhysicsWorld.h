#pragma once

namespace sf {

// Rigid bodies, colliders, overlap events and ray casts over Bullet. (Filled in by the physics module.)
class PhysicsWorld {
public:
    // One fixed step: push moved placements, step, write back dynamic bodies, dispatch overlap events.
    void Step(float /*seconds*/) {}
};

}  // namespace sf
