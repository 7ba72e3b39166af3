#pragma once
// Internal to the physics space (included by its .cpp files only): the Bullet side.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/base/SlotMap.h"
#include "platform/physics/world/BulletConvert.h"
#include "platform/physics/world/OverlapTracker.h"
#include "platform/physics/world/PhysicsSpace.h"
#include "platform/physics/world/ShapePlacement.h"

namespace sf {

constexpr float kMinMass = 1e-4f;

// userIndex of a Bullet object: what it stands for; userIndex2: the slot of its record.
enum BulletObjectKind { kColliderObject = 1, kBodyObject = 2 };
// userIndex3 of a collider's own Bullet object: 1 for triggers (the pair filter reads it).
constexpr int kTriggerFlag = 1;

struct ColliderRecord {
    ColliderHandle handle;
    // The latest description; applied at the next step or ray cast.
    ColliderDesc desc;
    // Given a description since the last sync.
    bool dirty = true;

    // What the attachment was built from; a change re-attaches.
    bool attached = false;
    BodyHandle owner;
    bool ownerDynamic = false;
    bool trigger = false;
    int layer = 0;
    uint64_t matrixRevision = 0;

    ColliderShape shape;
    ScaledShape scaled;
    float friction = 0.0f;
    float bounciness = 0.0f;
    std::unique_ptr<btCollisionShape> btShape;
    // Own Bullet object unless a solid collider of a dynamic body (then a child of its compound).
    std::unique_ptr<btRigidBody> object;
    btTransform placed = btTransform::getIdentity();
    // In the owner's centre-of-mass-free object frame, for compound children.
    btTransform frameInBody = btTransform::getIdentity();
};

struct BodyRecord {
    BodyHandle handle;
    // The latest description; applied at the next step or ray cast.
    BodyDesc desc;

    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    int layer = 0;
    uint64_t matrixRevision = 0;

    // Dynamic bodies only: the Bullet body and its solid colliders. With one collider the body uses
    // that collider's shape; with more, a compound of them in `children` order.
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderHandle> children;
    bool compoundDirty = true;
    // Body frame = object frame * centreOfMass.
    btTransform centreOfMass = btTransform::getIdentity();
    bool written = false;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Pairs only where an overlap or a contact can matter: a trigger or a dynamic body on either side,
// and each side's layer in the other's mask.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsSpace::Impl {
    explicit Impl(const CollisionMatrix& matrix);
    ~Impl();

    void Prepare();
    void SyncBody(BodyRecord& body);
    void SyncCollider(ColliderRecord& collider);
    void Attach(ColliderRecord& collider);
    void Detach(ColliderRecord& collider);
    void BuildShape(ColliderRecord& collider);
    void AddToWorld(btRigidBody& object, int layer);
    void CreateDynamicBody(BodyRecord& body);
    void DestroyDynamicBody(BodyRecord& body);
    void RebuildCompound(BodyRecord& body);
    void TeleportIfMoved(BodyRecord& body);
    void CollectMotions(std::vector<BodyMotion>& moved);
    void WakeTouching(const btCollisionObject& object);
    // WakeTouching for a collider's own object moved during Prepare: manifolds are only made by a
    // step, so one pass over them tells which colliders touch a body at all.
    void WakeTouchingMoved(const ColliderRecord& collider);
    void ClearTriggerManifolds();
    std::vector<OverlapPair> CollectOverlaps();
    bool Qualifies(const ColliderRecord& a, const ColliderRecord& b) const;
    ColliderRecord* Resolve(const btCollisionObject* object, int childIndex);
    void RemoveColliderRecord(ColliderHandle handle);
    void RemoveBodyRecord(BodyHandle handle);
    btVector3 BodyGravity(const BodyRecord& body) const;

    const CollisionMatrix& matrix;
    glm::vec3 gravity{0.0f, PhysicsSpace::kDefaultGravity, 0.0f};

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btEmptyShape emptyShape;

    // By collider slot: the collider's own object shares a manifold with a body. Built on demand
    // during Prepare (a superset there: Prepare only takes manifolds away).
    std::vector<char> touchesBody;
    bool touchesBodyKnown = false;

    SlotMap<ColliderRecord, ColliderTag> colliders;
    SlotMap<BodyRecord, BodyTag> bodies;
    OverlapTracker overlaps;
};

// A body's object frame: its world position and rotation (scale lives in the shapes).
inline btTransform ObjectFrame(const BodyDesc& desc) {
    return btTransform(ToBt(desc.rotation), ToBt(desc.position));
}

inline void ApplyMaterial(btCollisionObject& object, const ColliderRecord* collider) {
    object.setFriction(collider != nullptr ? collider->friction : ColliderDesc{}.friction);
    object.setRestitution(collider != nullptr ? collider->bounciness : 0.0f);
}

}  // namespace sf
