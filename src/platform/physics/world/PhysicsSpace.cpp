/*
 * Runs the Bullet world behind handles: callers add and update descriptions of colliders and
 * bodies, and Step simulates them and reports motions and overlap changes. Updates only store the
 * new description, whereas velocities, forces and gravity act on the Bullet bodies directly. Calls
 * with a handle that no longer resolves do nothing or return zero or null values.
 */
#include "platform/physics/world/PhysicsSpace.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics/world/BulletConvert.h"
#include "platform/physics/world/PhysicsSpaceImpl.h"

namespace sf {
namespace {

// Friction 0.6 against 0.2 gives 0.4.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Bounciness 0.8 on a floor of 0 gives 0.4, where a product would give 0.
btScalar AverageBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

// Replaces Bullet's own group and mask test, so it has to repeat that test first; both sides must
// accept the other.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    // Two static or kinematic objects cannot push each other, so their pair is dropped unless one
    // is a trigger, which still has to detect the overlap.
    auto matters = [](const btBroadphaseProxy* p) {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o->getUserIndex3() == kTriggerFlag || !o->isStaticOrKinematicObject();
    };
    return matters(a) || matters(b);
}

PhysicsSpace::Impl::Impl(const CollisionMatrix& m) : matrix(m) {
    // Per-object AABB updates: static colliders are refreshed when they are moved (see SyncCollider).
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    // Bullet keeps just the pointer, so the filter has to live as long as the pair cache uses it.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Bullet multiplies by default, which makes a bouncy crate dead on a plain floor. These hooks are
    // Bullet's own process-wide settings; every world sets the same functions.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageBounciness;
}

// Bullet's world holds raw pointers to objects the records own, so they are taken out while both
// still exist.
PhysicsSpace::Impl::~Impl() {
    colliders.ForEach([&](ColliderRecord& c) {
        if (c.object) {
            world.removeRigidBody(c.object.get());
        }
    });
    bodies.ForEach([&](BodyRecord& b) {
        if (b.body) {
            world.removeRigidBody(b.body.get());
        }
    });
}

btVector3 PhysicsSpace::Impl::BodyGravity(const BodyRecord& body) const {
    return body.useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
}

// The layer becomes a single group bit, and the matrix row is copied as the mask. A later matrix
// edit does not reach an object already added until its filter is set again.
void PhysicsSpace::Impl::AddToWorld(btRigidBody& object, int layer) {
    world.addRigidBody(&object, static_cast<int>(1u << layer), static_cast<int>(matrix.mask(layer)));
}

// --- the space ------------------------------------------------------------------------------------

PhysicsSpace::PhysicsSpace() : impl_(std::make_unique<Impl>(matrix_)) {}

// Defaulted here because unique_ptr needs the complete Impl type to delete it.
PhysicsSpace::~PhysicsSpace() = default;

void PhysicsSpace::Step(float seconds, StepResult& result) {
    result.moved.clear();
    result.ended.clear();
    result.begun.clear();
    result.simulationSeconds = 0.0;
    // Written as a negation so that NaN returns too. The result is then empty and the tracked
    // overlaps stay as they were, so a zero step ends no pair.
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& w = *impl_;
    w.Prepare();
    w.ClearTriggerManifolds();
    const auto start = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet advance once by exactly the given time, without saving up a
    // remainder or interpolating.
    w.world.stepSimulation(seconds, 0, seconds);
    result.simulationSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    w.CollectMotions(result.moved);
    // Comes after the simulation, so the pairs are compared with those of the last step that
    // really ran.
    w.overlaps.Update(w.CollectOverlaps(), result.begun, result.ended);
}

glm::vec3 PhysicsSpace::gravity() const {
    return impl_->gravity;
}

void PhysicsSpace::SetGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Has to follow the world's own setGravity, which can give the new value to awake bodies: this
    // loop puts bodies with useGravity off back to zero. It also wakes sleeping bodies, which
    // would otherwise hang still under the new gravity.
    impl_->bodies.ForEach([&](BodyRecord& b) {
        if (b.body) {
            b.body->setGravity(impl_->BodyGravity(b));
            b.body->activate(true);
        }
    });
}

ColliderHandle PhysicsSpace::AddCollider(const ColliderDesc& desc) {
    ColliderRecord record;
    record.desc = desc;
    const ColliderHandle handle = impl_->colliders.Add(std::move(record));
    // The handle exists only once the record is stored, so it is written into the record
    // afterwards.
    impl_->colliders.Find(handle)->handle = handle;
    return handle;
}

void PhysicsSpace::UpdateCollider(ColliderHandle collider, const ColliderDesc& desc) {
    if (ColliderRecord* c = impl_->colliders.Find(collider)) {
        c->desc = desc;
        // The Bullet object is left alone here; the flag marks the record as changed.
        c->dirty = true;
    }
}

void PhysicsSpace::RemoveCollider(ColliderHandle collider) {
    impl_->RemoveColliderRecord(collider);
}

// Reads the record's owner, not the body named in its description, so UpdateCollider alone does
// not change the answer.
BodyHandle PhysicsSpace::ColliderBody(ColliderHandle collider) const {
    const ColliderRecord* c = impl_->colliders.Find(collider);
    return c != nullptr ? c->owner : BodyHandle{};
}

BodyHandle PhysicsSpace::AddBody(const BodyDesc& desc) {
    BodyRecord record;
    record.desc = desc;
    const BodyHandle handle = impl_->bodies.Add(std::move(record));
    BodyRecord& added = *impl_->bodies.Find(handle);
    added.handle = handle;
    // Synced at once, unlike a collider, rather than left for the next step.
    impl_->SyncBody(added);
    return handle;
}

void PhysicsSpace::UpdateBody(BodyHandle body, const BodyDesc& desc) {
    if (BodyRecord* b = impl_->bodies.Find(body)) {
        b->desc = desc;
    }
}

void PhysicsSpace::RemoveBody(BodyHandle body) {
    impl_->RemoveBodyRecord(body);
}

void PhysicsSpace::WrittenBack(BodyHandle body, const glm::vec3& position, const glm::quat& rotation) {
    if (BodyRecord* b = impl_->bodies.Find(body)) {
        b->written = true;
        b->writtenPosition = position;
        b->writtenRotation = rotation;
    }
}

glm::vec3 PhysicsSpace::BodyVelocity(BodyHandle body) const {
    const BodyRecord* b = impl_->bodies.Find(body);
    return b != nullptr && b->body ? ToGlm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsSpace::SetBodyVelocity(BodyHandle body, const glm::vec3& velocity) {
    if (BodyRecord* b = impl_->bodies.Find(body); b != nullptr && b->body) {
        b->body->setLinearVelocity(ToBt(velocity));
        // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body would not
        // move.
        b->body->activate(true);
    }
}

glm::vec3 PhysicsSpace::BodyAngularVelocity(BodyHandle body) const {
    const BodyRecord* b = impl_->bodies.Find(body);
    return b != nullptr && b->body ? ToGlm(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsSpace::SetBodyAngularVelocity(BodyHandle body, const glm::vec3& velocity) {
    if (BodyRecord* b = impl_->bodies.Find(body); b != nullptr && b->body) {
        b->body->setAngularVelocity(ToBt(velocity));
        b->body->activate(true);
    }
}

void PhysicsSpace::AddBodyForce(BodyHandle body, const glm::vec3& force, ForceMode mode) {
    BodyRecord* b = impl_->bodies.Find(body);
    if (b == nullptr || !b->body) {
        return;
    }
    btRigidBody& r = *b->body;
    // The latest description, not the applied one: a mass given since the last step counts.
    const float mass = std::max(b->desc.mass, kMinMass);
    // The first two cases add to a force that acts over the next step, the last two change the
    // velocity now. With mass 2, an acceleration of 3 becomes a force of 6, and an impulse of 6
    // adds 3 metres per second.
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

size_t PhysicsSpace::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsSpace::bodyCount() const {
    return impl_->bodies.size();
}

size_t PhysicsSpace::overlapCount() const {
    return impl_->overlaps.size();
}

}  // namespace sf
