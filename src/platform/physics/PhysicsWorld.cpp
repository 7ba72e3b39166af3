#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    auto matters = [](const btBroadphaseProxy* p) {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o->getUserIndex3() == kTriggerFlag || !o->isStaticOrKinematicObject();
    };
    return matters(a) || matters(b);
}

PhysicsWorld::Impl::Impl(const CollisionMatrix& m) : matrix(m) {
    // Per-object AABB updates: static colliders are refreshed when they are moved (see SyncCollider).
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bullet multiplies by default, which makes a bouncy crate dead on a plain floor. These hooks are
    // Bullet's own process-wide settings; every world sets the same functions.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageBounciness;
}

PhysicsWorld::Impl::~Impl() {
    for (PhysicsHandle h : colliders.Handles()) {
        if (ColliderRecord* c = colliders.Find(h); c != nullptr && c->object) {
            world.removeRigidBody(c->object.get());
        }
    }
    for (PhysicsHandle h : bodies.Handles()) {
        if (BodyRecord* b = bodies.Find(h); b != nullptr && b->body) {
            world.removeRigidBody(b->body.get());
        }
    }
}

btVector3 PhysicsWorld::Impl::BodyGravity(const BodyRecord& body) const {
    return body.useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
}

void PhysicsWorld::Impl::AddToWorld(btRigidBody& object, int layer) {
    world.addRigidBody(&object, static_cast<int>(1u << layer), static_cast<int>(matrix.mask(layer)));
}

// --- the facade -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(matrix_)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& w = *impl_;
    w.lastStep = seconds;
    w.Prepare();
    w.ClearTriggerManifolds();
    w.world.stepSimulation(seconds, 0, seconds);
    w.WriteBack();
    std::vector<OverlapPair> begun;
    std::vector<OverlapPair> ended;
    w.overlaps.Update(w.CollectOverlaps(), begun, ended);
    w.Dispatch(ended, false);
    w.Dispatch(begun, true);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    impl_->bodies.ForEach([&](BodyRecord& b) {
        if (b.body) {
            b.body->setGravity(impl_->BodyGravity(b));
            b.body->activate(true);
        }
    });
}

PhysicsHandle PhysicsWorld::AddCollider(Collider& collider) {
    if (impl_->colliders.Find(collider.physicsHandle()) != nullptr) {
        return collider.physicsHandle();
    }
    ColliderRecord record;
    record.ref = Ref<Collider>(&collider);
    record.collider = &collider;
    const PhysicsHandle handle = impl_->colliders.Add(std::move(record));
    impl_->colliders.Find(handle)->handle = handle;
    return handle;
}

void PhysicsWorld::RemoveCollider(PhysicsHandle handle) {
    impl_->RemoveColliderRecord(handle);
}

PhysicsHandle PhysicsWorld::AddBody(RigidBody& body) {
    if (impl_->bodies.Find(body.physicsHandle()) != nullptr) {
        return body.physicsHandle();
    }
    BodyRecord record;
    record.ref = Ref<RigidBody>(&body);
    record.component = &body;
    const PhysicsHandle handle = impl_->bodies.Add(std::move(record));
    BodyRecord& added = *impl_->bodies.Find(handle);
    added.handle = handle;
    // At once, so a velocity or impulse given right after adding the component takes effect.
    impl_->SyncBody(added);
    return handle;
}

void PhysicsWorld::RemoveBody(PhysicsHandle handle) {
    impl_->RemoveBodyRecord(handle);
}

glm::vec3 PhysicsWorld::BodyVelocity(PhysicsHandle body) const {
    const BodyRecord* b = impl_->bodies.Find(body);
    return b != nullptr && b->body ? ToGlm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetBodyVelocity(PhysicsHandle body, const glm::vec3& velocity) {
    if (BodyRecord* b = impl_->bodies.Find(body); b != nullptr && b->body) {
        b->body->setLinearVelocity(ToBt(velocity));
        b->body->activate(true);
    }
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(PhysicsHandle body) const {
    const BodyRecord* b = impl_->bodies.Find(body);
    return b != nullptr && b->body ? ToGlm(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetBodyAngularVelocity(PhysicsHandle body, const glm::vec3& velocity) {
    if (BodyRecord* b = impl_->bodies.Find(body); b != nullptr && b->body) {
        b->body->setAngularVelocity(ToBt(velocity));
        b->body->activate(true);
    }
}

void PhysicsWorld::AddBodyForce(PhysicsHandle body, const glm::vec3& force, ForceMode mode) {
    BodyRecord* b = impl_->bodies.Find(body);
    if (b == nullptr || !b->body) {
        return;
    }
    btRigidBody& r = *b->body;
    // The field as it is now: a body added and given a mass in the same call has not been synced yet.
    const float mass = std::max(b->component->mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            r.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            r.applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            r.setLinearVelocity(r.getLinearVelocity() + ToBt(force / mass));
            break;
        case ForceMode::VelocityChange:
            r.setLinearVelocity(r.getLinearVelocity() + ToBt(force));
            break;
    }
    r.activate(true);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsWorld::overlapCount() const {
    return impl_->overlaps.size();
}

}  // namespace sf
