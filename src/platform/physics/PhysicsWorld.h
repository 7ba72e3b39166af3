#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsStepCost.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/world/CollisionMatrix.h"
#include "platform/physics/world/ForceMode.h"
#include "platform/physics/world/PhysicsHandles.h"
#include "platform/physics/world/PhysicsSpace.h"
#include "platform/scene/Ref.h"

namespace sf {

class Collider;
class RigidBody;
class SceneObject;

// The scene's side of the physics space: colliders and bodies enter it by themselves while enabled
// and active (their enable and disable hooks call Add/Remove), this world describes them to the
// space before each step and turns what the step reports into transforms and overlap hooks.
//
// One Step, in this order:
//   1. drop what was destroyed; describe every body and collider (fields, owner body, layer, world
//      placement) to the space;
//   2. the space steps (see PhysicsSpace): placements pushed, simulation, new placements;
//   3. write each awake dynamic body's world placement back to its transform;
//   4. overlap events: ends first, then begins (see Collider.h), each hook call guarded.
class PhysicsWorld {
public:
    static constexpr float kDefaultGravity = PhysicsSpace::kDefaultGravity;
    static constexpr float kMaxRayDistance = PhysicsSpace::kMaxRayDistance;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float seconds);

    // Metres per second squared, world space; default (0, -9.81, 0).
    glm::vec3 gravity() const { return space_.gravity(); }
    void SetGravity(const glm::vec3& gravity) { space_.SetGravity(gravity); }
    // Edits take effect at the next step or query.
    CollisionMatrix& collisionMatrix() { return space_.collisionMatrix(); }
    const CollisionMatrix& collisionMatrix() const { return space_.collisionMatrix(); }

    // Every collider (triggers included) that the ray from `origin` along `direction` (any length
    // but zero) meets within `maxDistance`, on a layer of `layerMask`, nearest first. A collider the
    // ray starts inside is not hit. Placements are brought up to date first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = CollisionMatrix::kAllLayers);

    // For the components. Adding twice or removing an invalid handle does nothing.
    ColliderHandle AddCollider(Collider& collider);
    void RemoveCollider(ColliderHandle handle);
    BodyHandle AddBody(RigidBody& body);
    void RemoveBody(BodyHandle handle);
    glm::vec3 BodyVelocity(BodyHandle body) const { return space_.BodyVelocity(body); }
    void SetBodyVelocity(BodyHandle body, const glm::vec3& velocity) {
        space_.SetBodyVelocity(body, velocity);
    }
    glm::vec3 BodyAngularVelocity(BodyHandle body) const { return space_.BodyAngularVelocity(body); }
    void SetBodyAngularVelocity(BodyHandle body, const glm::vec3& velocity) {
        space_.SetBodyAngularVelocity(body, velocity);
    }
    // With the body's mass as its field is now.
    void AddBodyForce(RigidBody& body, const glm::vec3& force, ForceMode mode);
    // The body `collider` belongs to: the first body in the world on its object, else on its
    // nearest ancestor; nullptr when static. Cached per collider until the hierarchy or the set of
    // bodies changes.
    RigidBody* AttachedBody(const Collider& collider);

    size_t colliderCount() const { return space_.colliderCount(); }
    size_t bodyCount() const { return space_.bodyCount(); }
    // Pairs overlapping after the last step (those that got a begin and no end yet).
    size_t overlapCount() const { return space_.overlapCount(); }
    // Where the time of every step since this world was made went.
    const PhysicsStepCost& stepCost() const { return stepCost_; }

private:
    struct ColliderEntry {
        ColliderHandle handle;
        Ref<Collider> ref;
        Collider* collider = nullptr;
        RigidBody* body = nullptr;
        uint64_t bodyRevision = 0;  // 0: not looked up yet
        uint64_t hierarchyRevision = 0;
        // The description last given to the space.
        bool described = false;
        ColliderDesc last;
    };
    struct BodyEntry {
        BodyHandle handle;
        Ref<RigidBody> ref;
        RigidBody* component = nullptr;
        const SceneObject* object = nullptr;
    };

    void DescribeAll();
    BodyDesc Describe(const RigidBody& body) const;
    ColliderDesc Describe(ColliderEntry& entry);
    RigidBody* BodyAbove(const SceneObject& object) const;
    void WriteBack(const std::vector<BodyMotion>& moved);
    void Dispatch(const std::vector<OverlapPair>& pairs, bool begin);
    void DeliverSide(ColliderHandle self, ColliderHandle other, bool begin);
    ColliderEntry* FindCollider(ColliderHandle handle);
    BodyEntry* FindBody(BodyHandle handle);
    void ForgetBody(BodyEntry& entry);

    PhysicsSpace space_;
    // By handle index; an entry whose handle is null is free.
    std::vector<ColliderEntry> colliders_;
    std::vector<BodyEntry> bodies_;
    // Bodies in the world by their object (more than one only on odd objects).
    std::unordered_map<const SceneObject*, std::vector<RigidBody*>> bodiesOnObject_;
    uint64_t bodyRevision_ = 1;
    PhysicsSpace::StepResult stepResult_;
    PhysicsStepCost stepCost_;
    PhysicsStepCost currentStep_;
};

}  // namespace sf
