#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/world/BodyDesc.h"
#include "platform/physics/world/BodyMotion.h"
#include "platform/physics/world/ColliderDesc.h"
#include "platform/physics/world/CollisionMatrix.h"
#include "platform/physics/world/ForceMode.h"
#include "platform/physics/world/OverlapTracker.h"
#include "platform/physics/world/PhysicsHandles.h"
#include "platform/physics/world/RayHit.h"

namespace sf {

// Rigid bodies, colliders, overlaps and ray casts over Bullet (never visible here). Knows nothing of
// scene objects: it takes descriptions, hands back handles and reports what a step did. Handles of
// removed records never resolve again; every call taking a handle that does not resolve does nothing.
//
// Descriptions given to Update* take effect at the next Step or ray cast, in slot order: first every
// body, then every collider, then each dynamic body's compound and placement. A collider given no
// new description, whose body is not dynamic, costs nothing there. One Step:
//   1. apply the descriptions: a collider of a static or kinematic body and every trigger goes where
//      its description says; a dynamic body whose placement differs from the one last written back
//      (WrittenBack) is teleported;
//   2. simulate `seconds`;
//   3. report each awake dynamic body's new placement (slot order) and the overlap pairs that ended
//      and began (pairs of collider handle keys, ascending).
class PhysicsSpace {
public:
    static constexpr float kDefaultGravity = -9.81f;
    // Ray casts longer than this are cut to it (metres).
    static constexpr float kMaxRayDistance = 100000.0f;

    struct StepResult {
        std::vector<BodyMotion> moved;
        std::vector<OverlapPair> ended;
        std::vector<OverlapPair> begun;
        // Wall-clock seconds inside Bullet's simulation, for profiling.
        double simulationSeconds = 0.0;
    };

    PhysicsSpace();
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    // Nothing happens for `seconds` <= 0 (or NaN): `result` is left empty.
    void Step(float seconds, StepResult& result);

    // Metres per second squared, world space; default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Edits take effect at the next step or query.
    CollisionMatrix& collisionMatrix() { return matrix_; }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    // Every collider (triggers included) that the ray from `origin` along `direction` (any length
    // but zero) meets within `maxDistance`, on a layer of `layerMask`, nearest first. A collider the
    // ray starts inside is not hit. The descriptions are applied first.
    std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layerMask = CollisionMatrix::kAllLayers);

    ColliderHandle AddCollider(const ColliderDesc& desc);
    void UpdateCollider(ColliderHandle collider, const ColliderDesc& desc);
    // At once; the collider's overlaps end without being reported.
    void RemoveCollider(ColliderHandle collider);
    // The body the collider was attached to at the last step (the null handle when static).
    BodyHandle ColliderBody(ColliderHandle collider) const;

    // A body is built at once, so velocities and forces given right after adding it take effect.
    BodyHandle AddBody(const BodyDesc& desc);
    void UpdateBody(BodyHandle body, const BodyDesc& desc);
    void RemoveBody(BodyHandle body);
    // The placement the body's owner holds after writing a BodyMotion back (it may differ from the
    // motion by rounding through a parent's frame); the body is teleported when it changes from that.
    void WrittenBack(BodyHandle body, const glm::vec3& position, const glm::quat& rotation);
    // World space; zero for kinematic bodies.
    glm::vec3 BodyVelocity(BodyHandle body) const;
    void SetBodyVelocity(BodyHandle body, const glm::vec3& velocity);
    glm::vec3 BodyAngularVelocity(BodyHandle body) const;
    void SetBodyAngularVelocity(BodyHandle body, const glm::vec3& velocity);
    // Uses the mass of the body's latest description. No effect on kinematic bodies.
    void AddBodyForce(BodyHandle body, const glm::vec3& force, ForceMode mode);

    size_t colliderCount() const;
    size_t bodyCount() const;
    // Pairs overlapping after the last step (those that got a begin and no end yet).
    size_t overlapCount() const;

    // The Bullet side, defined inside this folder only.
    struct Impl;

private:
    CollisionMatrix matrix_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sf
