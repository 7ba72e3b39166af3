#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

constexpr float kMinMass = 1e-4f;
constexpr float kDefaultFriction = 0.6f;
// Compound child frames that moved less than this (metres, quaternion components) keep their shape.
constexpr float kFrameTolerance = 1e-4f;
constexpr float kDimensionTolerance = 1e-5f;

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const btQuaternion qa = a.getRotation();
    btQuaternion qb = b.getRotation();
    if (qa.dot(qb) < 0)
        qb = -qb;
    const btQuaternion dq = qa - qb;
    return d.length() < kFrameTolerance && std::abs(dq.x()) < kFrameTolerance &&
           std::abs(dq.y()) < kFrameTolerance && std::abs(dq.z()) < kFrameTolerance &&
           std::abs(dq.w()) < kFrameTolerance;
}

bool SameDimensions(const ScaledShape& a, const ScaledShape& b) {
    const glm::vec3 d = glm::abs(a.halfExtents - b.halfExtents);
    return d.x < kDimensionTolerance && d.y < kDimensionTolerance && d.z < kDimensionTolerance &&
           std::abs(a.radius - b.radius) < kDimensionTolerance &&
           std::abs(a.cylinder - b.cylinder) < kDimensionTolerance;
}

float Volume(const ColliderRecord& c) {
    if (c.shape.kind == ColliderShape::Kind::Box) {
        return 8.0f * c.scaled.halfExtents.x * c.scaled.halfExtents.y * c.scaled.halfExtents.z;
    }
    const float r = c.scaled.radius;
    return 3.14159265f * r * r * (c.scaled.cylinder + 4.0f / 3.0f * r);
}

btTransform ObjectFrame(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

void ApplyMaterial(btCollisionObject& object, const ColliderRecord* collider) {
    object.setFriction(collider != nullptr ? collider->friction : kDefaultFriction);
    object.setRestitution(collider != nullptr ? collider->bounciness : 0.0f);
}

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
        if (ColliderRecord* c = colliders.Find(h); c != nullptr && c->object)
            world.removeRigidBody(c->object.get());
    }
    for (PhysicsHandle h : bodies.Handles()) {
        if (BodyRecord* b = bodies.Find(h); b != nullptr && b->body)
            world.removeRigidBody(b->body.get());
    }
}

btVector3 PhysicsWorld::Impl::BodyGravity(const BodyRecord& body) const {
    return body.useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
}

void PhysicsWorld::Impl::AddToWorld(btRigidBody& object, int layer) {
    world.addRigidBody(&object, static_cast<int>(1u << layer), static_cast<int>(matrix.mask(layer)));
}

// --- bodies ---------------------------------------------------------------------------------------

void PhysicsWorld::Impl::CreateDynamicBody(BodyRecord& b) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &emptyShape,
                                                  btVector3(b.mass, b.mass, b.mass));
    b.body = std::make_unique<btRigidBody>(info);
    // Per-body gravity: without this flag, adding the body would give it the world's gravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserIndex2(static_cast<int>(b.handle.index));
    b.body->setGravity(BodyGravity(b));
    b.centreOfMass.setIdentity();
    b.body->setWorldTransform(ObjectFrame(b.component->transform()));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.written = false;
    b.compoundDirty = true;
    b.matrixRevision = matrix.revision();
    AddToWorld(*b.body, b.layer);
}

void PhysicsWorld::Impl::DestroyDynamicBody(BodyRecord& b) {
    if (!b.body)
        return;
    world.removeRigidBody(b.body.get());
    for (PhysicsHandle h : b.children) {
        if (ColliderRecord* c = colliders.Find(h))
            c->attached = false;
    }
    b.children.clear();
    b.body.reset();
    b.compound.reset();
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
    const RigidBody& rb = *b.component;
    const bool kinematic = rb.isKinematic;
    const float mass = std::max(rb.mass, kMinMass);
    const int layer = rb.sceneObject().layer();
    if (b.body && kinematic) {
        DestroyDynamicBody(b);  // its colliders re-attach as kinematic ones
    }
    b.kinematic = kinematic;
    if (kinematic) {
        b.layer = layer;
        return;
    }
    if (!b.body) {
        b.mass = mass;
        b.useGravity = rb.useGravity;
        b.layer = layer;
        CreateDynamicBody(b);
        return;
    }
    if (mass != b.mass) {
        b.mass = mass;
        b.compoundDirty = true;
    }
    if (rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        b.body->setGravity(BodyGravity(b));
        b.body->activate(true);
    }
    if (layer != b.layer || b.matrixRevision != matrix.revision()) {
        b.layer = layer;
        b.compoundDirty = true;  // the rebuild removes and re-adds it with the new group and mask
    }
}

void PhysicsWorld::Impl::RebuildCompound(BodyRecord& b) {
    world.removeRigidBody(b.body.get());
    const btTransform objectFrame = b.body->getWorldTransform() * b.centreOfMass.inverse();
    std::vector<ColliderRecord*> parts;
    btVector3 centre(0, 0, 0);
    float total = 0.0f;
    for (PhysicsHandle h : b.children) {
        if (ColliderRecord* c = colliders.Find(h)) {
            parts.push_back(c);
            const float w = std::max(Volume(*c), 1e-9f);
            centre += c->frameInBody.getOrigin() * w;
            total += w;
        }
    }
    b.centreOfMass.setIdentity();
    if (total > 0.0f)
        b.centreOfMass.setOrigin(centre / total);
    b.compound = std::make_unique<btCompoundShape>(parts.size() > 4);
    const btTransform toCentre = b.centreOfMass.inverse();
    for (ColliderRecord* c : parts) {
        b.compound->addChildShape(toCentre * c->frameInBody, c->btShape.get());
    }
    btVector3 inertia(b.mass, b.mass, b.mass);
    if (parts.empty()) {
        b.body->setCollisionShape(&emptyShape);
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        b.compound->calculateLocalInertia(b.mass, inertia);
        b.body->setCollisionShape(b.compound.get());
        b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    ApplyMaterial(*b.body, parts.empty() ? nullptr : parts.front());
    b.body->setMassProps(b.mass, inertia);
    b.body->setGravity(BodyGravity(b));
    b.body->updateInertiaTensor();
    b.body->setWorldTransform(objectFrame * b.centreOfMass);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.matrixRevision = matrix.revision();
    AddToWorld(*b.body, b.layer);
    b.body->activate(true);
    b.compoundDirty = false;
}

void PhysicsWorld::Impl::TeleportIfMoved(BodyRecord& b) {
    const Transform& t = b.component->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    if (b.written && p == b.writtenPosition && q == b.writtenRotation)
        return;
    b.body->setWorldTransform(ToBt(p, q) * b.centreOfMass);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->activate(true);
    b.written = true;
    b.writtenPosition = p;
    b.writtenRotation = q;
}

void PhysicsWorld::Impl::WriteBack() {
    bodies.ForEach([&](BodyRecord& b) {
        if (!b.body || !b.body->isActive() || !b.ref)
            return;
        const btTransform frame = b.body->getWorldTransform() * b.centreOfMass.inverse();
        Transform& t = b.component->transform();
        t.SetPosition(ToGlm(frame.getOrigin()));
        t.SetRotation(ToGlm(frame.getRotation()));
        b.written = true;
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    });
}

// --- colliders ------------------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderRecord& c) {
    if (c.shape.kind == ColliderShape::Kind::Box) {
        auto box = std::make_unique<btBoxShape>(ToBt(c.scaled.halfExtents));
        // Bullet keeps the margin inside the extents; thin boxes need a thinner one.
        const float smallest =
            std::min({c.scaled.halfExtents.x, c.scaled.halfExtents.y, c.scaled.halfExtents.z});
        box->setMargin(std::min(0.04f, smallest * 0.5f));
        c.btShape = std::move(box);
        return;
    }
    switch (c.shape.axis) {
        case CapsuleAxis::X:
            c.btShape = std::make_unique<btCapsuleShapeX>(c.scaled.radius, c.scaled.cylinder);
            break;
        case CapsuleAxis::Z:
            c.btShape = std::make_unique<btCapsuleShapeZ>(c.scaled.radius, c.scaled.cylinder);
            break;
        case CapsuleAxis::Y:
        default:
            c.btShape = std::make_unique<btCapsuleShape>(c.scaled.radius, c.scaled.cylinder);
            break;
    }
}

void PhysicsWorld::Impl::Detach(ColliderRecord& c) {
    if (!c.attached)
        return;
    c.attached = false;
    if (c.object) {
        world.removeRigidBody(c.object.get());
        c.object.reset();
        return;
    }
    if (BodyRecord* b = bodies.Find(c.owner); b != nullptr && b->body) {
        auto& kids = b->children;
        kids.erase(std::remove(kids.begin(), kids.end(), c.handle), kids.end());
        // The compound points at this collider's shape, which may be freed next.
        RebuildCompound(*b);
    }
}

void PhysicsWorld::Impl::Attach(ColliderRecord& c) {
    c.attached = true;
    c.matrixRevision = matrix.revision();
    BodyRecord* owner = bodies.Find(c.owner);
    if (owner != nullptr && owner->body && !c.trigger) {
        owner->children.push_back(c.handle);
        owner->compoundDirty = true;
        return;
    }
    const bool kinematic = owner != nullptr;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.btShape.get());
    c.object = std::make_unique<btRigidBody>(info);
    int flags = c.object->getCollisionFlags();
    if (kinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setUserIndex(kColliderObject);
    c.object->setUserIndex2(static_cast<int>(c.handle.index));
    c.object->setUserIndex3(c.trigger ? kTriggerFlag : 0);
    ApplyMaterial(*c.object, &c);
    c.object->setWorldTransform(c.placed);
    c.object->setInterpolationWorldTransform(c.placed);
    AddToWorld(*c.object, c.layer);
    // Static solids may sleep (they never move by themselves); triggers and kinematic colliders must
    // stay awake or Bullet skips their pairs with sleeping neighbours.
    if (kinematic || c.trigger)
        c.object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& c) {
    const Collider& col = *c.collider;
    const RigidBody* body = col.attachedRigidBody();
    const PhysicsHandle owner = body != nullptr ? body->physicsHandle() : PhysicsHandle{};
    const BodyRecord* ownerRecord = bodies.Find(owner);
    const bool ownerDynamic = ownerRecord != nullptr && ownerRecord->body != nullptr;
    const int layer = col.sceneObject().layer();
    const ColliderShape shape = col.shape();
    const ShapePlacement placement = PlaceShape(col.transform().localToWorldMatrix(), shape.center);
    const ScaledShape scaled = ScaleShape(shape, placement.scale);
    c.placed = ToBt(placement.position, placement.rotation);
    const PhysicsMaterial* material = col.material.get();
    const float friction = material != nullptr ? material->friction : kDefaultFriction;
    const float bounciness = material != nullptr ? material->bounciness : 0.0f;
    if (friction != c.friction || bounciness != c.bounciness) {
        c.friction = friction;
        c.bounciness = bounciness;
        if (c.object) {
            ApplyMaterial(*c.object, &c);
        } else if (BodyRecord* b = bodies.Find(c.owner); b != nullptr && b->body) {
            b->compoundDirty = true;
        }
    }

    const bool reattach = !c.attached || owner != c.owner || ownerDynamic != c.ownerDynamic ||
                          col.isTrigger != c.trigger || layer != c.layer ||
                          c.matrixRevision != matrix.revision();
    const bool reshape = !c.btShape || shape != c.shape || !SameDimensions(scaled, c.scaled);
    if (reattach || reshape) {
        Detach(c);
        c.owner = owner;
        c.ownerDynamic = ownerDynamic;
        c.trigger = col.isTrigger;
        c.layer = layer;
        c.shape = shape;
        c.scaled = scaled;
        if (ownerDynamic && !c.trigger) {
            c.frameInBody = ObjectFrame(ownerRecord->component->transform()).inverse() * c.placed;
        }
        BuildShape(c);
        Attach(c);
        return;
    }
    if (c.object) {
        if (c.object->isStaticObject()) {
            if (c.object->getWorldTransform() == c.placed)
                return;
            c.object->setWorldTransform(c.placed);
            c.object->setInterpolationWorldTransform(c.placed);
            world.updateSingleAabb(c.object.get());
        } else {
            c.object->setWorldTransform(c.placed);  // Bullet derives the kinematic velocity from the move
        }
        return;
    }
    if (ownerDynamic) {
        const btTransform frame = ObjectFrame(ownerRecord->component->transform()).inverse() * c.placed;
        if (!NearlyEqual(frame, c.frameInBody)) {
            c.frameInBody = frame;
            bodies.Find(owner)->compoundDirty = true;
        }
    }
}

void PhysicsWorld::Impl::Prepare() {
    for (PhysicsHandle h : colliders.Handles()) {
        if (!colliders.Find(h)->ref)
            RemoveColliderRecord(h);
    }
    for (PhysicsHandle h : bodies.Handles()) {
        if (!bodies.Find(h)->ref)
            RemoveBodyRecord(h);
    }
    bodies.ForEach([&](BodyRecord& b) { SyncBody(b); });
    colliders.ForEach([&](ColliderRecord& c) { SyncCollider(c); });
    bodies.ForEach([&](BodyRecord& b) {
        if (!b.body)
            return;
        if (b.compoundDirty)
            RebuildCompound(b);
        TeleportIfMoved(b);
    });
}

void PhysicsWorld::Impl::RemoveColliderRecord(PhysicsHandle h) {
    ColliderRecord* c = colliders.Find(h);
    if (c == nullptr)
        return;
    Detach(*c);
    overlaps.Forget(h.key());
    colliders.Remove(h);
}

void PhysicsWorld::Impl::RemoveBodyRecord(PhysicsHandle h) {
    BodyRecord* b = bodies.Find(h);
    if (b == nullptr)
        return;
    DestroyDynamicBody(*b);
    bodies.Remove(h);
}

// --- the facade -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(matrix_)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f))
        return;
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
    if (impl_->colliders.Find(collider.physicsHandle()) != nullptr)
        return collider.physicsHandle();
    auto record = std::make_unique<ColliderRecord>();
    record->ref = Ref<Collider>(&collider);
    record->collider = &collider;
    ColliderRecord* raw = record.get();
    raw->handle = impl_->colliders.Add(std::move(record));
    return raw->handle;
}

void PhysicsWorld::RemoveCollider(PhysicsHandle handle) {
    impl_->RemoveColliderRecord(handle);
}

PhysicsHandle PhysicsWorld::AddBody(RigidBody& body) {
    if (impl_->bodies.Find(body.physicsHandle()) != nullptr)
        return body.physicsHandle();
    auto record = std::make_unique<BodyRecord>();
    record->ref = Ref<RigidBody>(&body);
    record->component = &body;
    BodyRecord* raw = record.get();
    raw->handle = impl_->bodies.Add(std::move(record));
    // At once, so a velocity or impulse given right after adding the component takes effect.
    impl_->SyncBody(*raw);
    return raw->handle;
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
    if (b == nullptr || !b->body)
        return;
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
