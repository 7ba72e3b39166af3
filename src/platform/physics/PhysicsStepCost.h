#pragma once

namespace sf {

// Wall-clock seconds of physics steps, split by who spent them. For profiling only: no result of a
// step depends on these.
struct PhysicsStepCost {
    // The whole steps.
    double total = 0.0;
    // Inside Bullet's own simulation (collision detection, solver, integration).
    double simulation = 0.0;
    // Inside the overlap hooks (the components' code).
    double hooks = 0.0;

    // What the engine spent around them: describing the scene, applying descriptions, writing
    // placements back, tracking overlaps and dispatching the hooks.
    double engine() const { return total - simulation - hooks; }

    PhysicsStepCost& operator+=(const PhysicsStepCost& other) {
        total += other.total;
        simulation += other.simulation;
        hooks += other.hooks;
        return *this;
    }
    friend PhysicsStepCost operator-(PhysicsStepCost a, const PhysicsStepCost& b) {
        a.total -= b.total;
        a.simulation -= b.simulation;
        a.hooks -= b.hooks;
        return a;
    }
};

}  // namespace sf
