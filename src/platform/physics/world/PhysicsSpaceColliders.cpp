// Colliders of PhysicsSpace: shapes, attachment to their body (own object or compound) and placement.
#include <algorithm>
#include <cmath>

#include "platform/physics/world/BulletConvert.h"
#include "platform/physics/world/PhysicsSpaceImpl.h"

namespace sf {
namespace {

// Compound child frames that moved less than this (metres, quaternion components) keep their shape.
constexpr float kFrameTolerance = 1e-4f;
// Absolute difference in scaled sizes below which the Bullet shape is kept, so that rounding in
// the world matrix does not cause a rebuild.
constexpr float kDimensionTolerance = 1e-5f;

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const btQuaternion qa = a.getRotation();
    btQuaternion qb = b.getRotation();
    // q and -q are the same rotation. Without the flip, (0, 0, 0, 1) and (0, 0, 0, -1) would
    // differ by 2 in w and count as a move.
    if (qa.dot(qb) < 0) {
        qb = -qb;
    }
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

}  // namespace

// Reads c.shape and c.scaled, so both must be current. Assigning btShape frees the previous shape,
// which is why SyncCollider detaches the collider first.
void PhysicsSpace::Impl::BuildShape(ColliderRecord& c) {
    if (c.shape.kind == ColliderShape::Kind::Box) {
        auto box = std::make_unique<btBoxShape>(ToBt(c.scaled.halfExtents));
        // Bullet keeps the margin inside the extents; thin boxes need a thinner one.
        const float smallest =
            std::min({c.scaled.halfExtents.x, c.scaled.halfExtents.y, c.scaled.halfExtents.z});
        // A smallest half extent of 0.5 gives the full margin of 0.04, one of 0.02 gives 0.01.
        box->setMargin(std::min(0.04f, smallest * 0.5f));
        c.btShape = std::move(box);
        return;
    }
    // Bullet's capsule height leaves out the caps, so the cylinder part is passed as it is. The
    // plain btCapsuleShape lies along Y.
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

// Bullet wakes bodies for kinematic motion but not for static colliders that move or vanish: a crate
// asleep on a floor that is taken away would otherwise hang in the air.
void PhysicsSpace::Impl::WakeTouching(const btCollisionObject& object) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can hold its two objects in either order, so both sides are compared.
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        if (other == nullptr || other->getUserIndex() != kBodyObject) {
            continue;
        }
        if (BodyRecord* b = bodies.AtSlot(static_cast<uint32_t>(other->getUserIndex2()));
            b != nullptr && b->body) {
            b->body->activate(true);
        }
    }
}

void PhysicsSpace::Impl::WakeTouchingMoved(const ColliderRecord& c) {
    // The first moved solid static collider of a Prepare pays for one pass over all manifolds,
    // later ones for a lookup. With 1000 moved colliders and 200 manifolds that is 200 visits
    // instead of 200,000, plus a full scan for each collider that does touch a body.
    if (!touchesBodyKnown) {
        touchesBodyKnown = true;
        std::fill(touchesBody.begin(), touchesBody.end(), 0);
        auto mark = [&](const btCollisionObject* object, const btCollisionObject* other) {
            if (object->getUserIndex() != kColliderObject || other->getUserIndex() != kBodyObject) {
                return;
            }
            // The vector grows only as far as the highest touching slot, so a slot past its end
            // means no contact.
            const auto slot = static_cast<size_t>(object->getUserIndex2());
            if (touchesBody.size() <= slot) {
                touchesBody.resize(slot + 1, 0);
            }
            touchesBody[slot] = 1;
        };
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            mark(m->getBody0(), m->getBody1());
            mark(m->getBody1(), m->getBody0());
        }
    }
    const auto slot = static_cast<size_t>(c.object->getUserIndex2());
    if (slot < touchesBody.size() && touchesBody[slot]) {
        WakeTouching(*c.object);
    }
}

// Undoes Attach in either form. It relies on the owner and object recorded at attachment, so it
// has to run before those fields take new values. Once the flag is cleared, a second call does
// nothing.
void PhysicsSpace::Impl::Detach(ColliderRecord& c) {
    if (!c.attached) {
        return;
    }
    c.attached = false;
    if (c.object) {
        // Nothing rests on a trigger, so taking one away needs no waking.
        if (!c.trigger) {
            WakeTouching(*c.object);
        }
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

// A solid collider of a dynamic body only joins the child list here, and the third pass of Prepare
// builds the shape. Any other collider gets its own massless Bullet object, for which btShape and
// placed must be ready.
void PhysicsSpace::Impl::Attach(ColliderRecord& c) {
    c.attached = true;
    c.matrixRevision = matrix.revision();
    BodyRecord* owner = bodies.Find(c.owner);
    if (owner != nullptr && owner->body && !c.trigger) {
        owner->children.push_back(c.handle);
        owner->compoundDirty = true;
        return;
    }
    // Also true for a trigger of a dynamic body: it becomes a kinematic object of its own that
    // follows its description and not the compound.
    const bool kinematic = owner != nullptr;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.btShape.get());
    c.object = std::make_unique<btRigidBody>(info);
    int flags = c.object->getCollisionFlags();
    if (kinematic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (c.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    c.object->setCollisionFlags(flags);
    c.object->setUserIndex(kColliderObject);
    c.object->setUserIndex2(static_cast<int>(c.handle.index));
    c.object->setUserIndex3(c.trigger ? kTriggerFlag : 0);
    ApplyMaterial(*c.object, &c);
    c.object->setWorldTransform(c.placed);
    // Bullet takes a kinematic object's velocity from the gap between this transform and the world
    // transform. Setting both alike lets a new object start at rest.
    c.object->setInterpolationWorldTransform(c.placed);
    AddToWorld(*c.object, c.layer);
    // Static solids may sleep (they never move by themselves); triggers and kinematic colliders must
    // stay awake or Bullet skips their pairs with sleeping neighbours.
    if (kinematic || c.trigger) {
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsSpace::Impl::SyncCollider(ColliderRecord& c) {
    // A collider that kept its description, its own Bullet object and a body that is not dynamic
    // would be rebuilt from the same values and put where it already is: nothing to do. This is
    // what makes static colliders that did not move cost nothing here.
    if (!c.dirty && c.attached && c.object && c.btShape && !c.ownerDynamic &&
        c.matrixRevision == matrix.revision()) {
        // ownerDynamic dates from the last sync. The body may have turned from kinematic to
        // dynamic since, without a new collider description, and the collider must then move into
        // the compound.
        const BodyRecord* owner = bodies.Find(c.owner);
        if (owner == nullptr || owner->body == nullptr) {
            return;
        }
    }
    c.dirty = false;
    const ColliderDesc& desc = c.desc;
    const BodyHandle owner = desc.body;
    const BodyRecord* ownerRecord = bodies.Find(owner);
    // SyncBody has already run for each body in this Prepare, so a Bullet body here means that the
    // owner is dynamic now.
    const bool ownerDynamic = ownerRecord != nullptr && ownerRecord->body != nullptr;
    const int layer = desc.layer;
    const ColliderShape& shape = desc.shape;
    const ShapePlacement placement = PlaceShape(desc.localToWorld, shape.center);
    const ScaledShape scaled = ScaleShape(shape, placement.scale);
    c.placed = ToBt(placement.position, placement.rotation);
    const float friction = desc.friction;
    const float bounciness = desc.bounciness;
    // An object of its own takes the new material directly. A compound child cannot, so its body
    // is marked and picks the material up in RebuildCompound.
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
                          desc.trigger != c.trigger || layer != c.layer ||
                          c.matrixRevision != matrix.revision();
    const bool reshape = !c.btShape || shape != c.shape || !SameDimensions(scaled, c.scaled);
    if (reattach || reshape) {
        // The order matters: Detach needs the old owner and must let go of the old shape,
        // BuildShape frees that shape, and Attach uses the new one.
        Detach(c);
        c.owner = owner;
        c.ownerDynamic = ownerDynamic;
        c.trigger = desc.trigger;
        c.layer = layer;
        c.shape = shape;
        c.scaled = scaled;
        if (ownerDynamic && !c.trigger) {
            // Places the collider relative to its body: with no rotation, a body at x = 10 and a
            // collider at x = 12 give a frame at x = 2.
            c.frameInBody = ObjectFrame(ownerRecord->desc).inverse() * c.placed;
        }
        BuildShape(c);
        Attach(c);
        return;
    }
    if (c.object) {
        if (c.object->isStaticObject()) {
            if (c.object->getWorldTransform() == c.placed) {
                return;
            }
            if (!c.trigger) {
                WakeTouchingMoved(c);
            }
            c.object->setWorldTransform(c.placed);
            c.object->setInterpolationWorldTransform(c.placed);
            // A ray cast runs right after Prepare with no step between, so the broadphase needs
            // the new bounding box at once.
            world.updateSingleAabb(c.object.get());
        } else {
            c.object->setWorldTransform(c.placed);  // Bullet derives the kinematic velocity from the move
        }
        return;
    }
    if (ownerDynamic) {
        // When body and collider move together, say from 10 and 12 to 11 and 13, the frame stays
        // at 2 and no rebuild follows.
        const btTransform frame = ObjectFrame(ownerRecord->desc).inverse() * c.placed;
        if (!NearlyEqual(frame, c.frameInBody)) {
            c.frameInBody = frame;
            bodies.Find(owner)->compoundDirty = true;
        }
    }
}

// Bodies go first because SyncCollider asks whether the owner has a Bullet body. Rebuilding waits
// for the colliders, so many changes to one body cost one rebuild here, and the teleport comes
// last because it needs the new centre of mass. The touch flags are dropped at the start, as a
// step may have made new manifolds.
void PhysicsSpace::Impl::Prepare() {
    touchesBodyKnown = false;
    bodies.ForEach([&](BodyRecord& b) { SyncBody(b); });
    colliders.ForEach([&](ColliderRecord& c) { SyncCollider(c); });
    bodies.ForEach([&](BodyRecord& b) {
        if (!b.body) {
            return;
        }
        if (b.compoundDirty) {
            RebuildCompound(b);
        }
        TeleportIfMoved(b);
    });
}

// Detach must come before Remove, since the record owns the shape and the object that Bullet still
// points to.
void PhysicsSpace::Impl::RemoveColliderRecord(ColliderHandle h) {
    ColliderRecord* c = colliders.Find(h);
    if (c == nullptr) {
        return;
    }
    Detach(*c);
    overlaps.Forget(h.key());
    colliders.Remove(h);
}

void PhysicsSpace::Impl::RemoveBodyRecord(BodyHandle h) {
    BodyRecord* b = bodies.Find(h);
    if (b == nullptr) {
        return;
    }
    // Solid colliders of a dynamic body stay in their map, unattached. If their description still
    // names this body at the next sync, the handle no longer resolves and they become static.
    DestroyDynamicBody(*b);
    bodies.Remove(h);
}

}  // namespace sf
