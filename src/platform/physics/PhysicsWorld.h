#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"

namespace sf {

class Collider;

// Rigid bodies, colliders, overlap events and ray casts (Bullet underneath, never visible here).
// Colliders and bodies enter the world by themselves while enabled and active (their enable and
// disable hooks call Add/Remove); the world hands back handles and reads their fields each step.
//
// One Step, in this order:
//   1. drop what was destroyed; re-read every body's and collider's fields, owner and layer;
//   2. push placements: every collider of a static or kinematic body and every trigger goes where its
//      transform says; a dynamic body whose transform was moved since the last step is teleported;
//   3. simulate `seconds`;
//   4. write each awake dynamic body's world placement back to its transform;
//   5. overlap events: ends first, then begins (see Collider.h), each hook call guarded.
class PhysicsWorld {
public:
    static constexpr float kDefaultGravity = -9.81f;
    // Ray casts longer than this are cut to it (metres).
    static constexpr float kMaxRayDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float seconds);

    // Metres per second squared, world space; default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Edits take effect at the next step or query.
    CollisionMatrix& collisionMatrix() { return matrix_; }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    // Every collider (triggers included) that the ray from `origin` along `direction` (any length
    // but zero) meets within `maxDistance`, on a layer of `layerMask`, nearest first. A collider the
    // ray starts inside is not hit. Placements are brought up to date first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = CollisionMatrix::kAllLayers);

    // For the components. Adding twice or removing an invalid handle does nothing.
    PhysicsHandle AddCollider(Collider& collider);
    void RemoveCollider(PhysicsHandle handle);
    PhysicsHandle AddBody(RigidBody& body);
    void RemoveBody(PhysicsHandle handle);
    glm::vec3 BodyVelocity(PhysicsHandle body) const;
    void SetBodyVelocity(PhysicsHandle body, const glm::vec3& velocity);
    glm::vec3 BodyAngularVelocity(PhysicsHandle body) const;
    void SetBodyAngularVelocity(PhysicsHandle body, const glm::vec3& velocity);
    void AddBodyForce(PhysicsHandle body, const glm::vec3& force, ForceMode mode);

    size_t colliderCount() const;
    size_t bodyCount() const;
    // Pairs overlapping after the last step (those that got a begin and no end yet).
    size_t overlapCount() const;

    // The Bullet side, defined inside the module only.
    struct Impl;

private:
    CollisionMatrix matrix_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sf
