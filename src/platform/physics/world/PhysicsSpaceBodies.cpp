// Rigid bodies of PhysicsSpace: creation, fields, compounds, teleports and write-back.
#include <algorithm>

#include "platform/physics/world/BulletConvert.h"
#include "platform/physics/world/PhysicsSpaceImpl.h"

namespace sf {
namespace {

// Volume of the scaled shape, which RebuildCompound uses as the weight of a collider in the centre
// of mass. A box with half extents of 0.5 gives 8 * 0.125 = 1. A capsule is its cylinder plus a
// sphere made of the two caps: radius 0.5 and cylinder 1 give about 0.785 * (1 + 0.667) = 1.31.
float Volume(const ColliderRecord& c) {
    if (c.shape.kind == ColliderShape::Kind::Box) {
        return 8.0f * c.scaled.halfExtents.x * c.scaled.halfExtents.y * c.scaled.halfExtents.z;
    }
    const float r = c.scaled.radius;
    return 3.14159265f * r * r * (c.scaled.cylinder + 4.0f / 3.0f * r);
}

}  // namespace

// Builds the body with the empty shape and a placeholder inertia, then leaves compoundDirty set so
// that RebuildCompound puts in the real ones. Mass, gravity use and layer must already be in the
// record, as SyncBody arranges, because they are read here.
void PhysicsSpace::Impl::CreateDynamicBody(BodyRecord& b) {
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
    b.body->setWorldTransform(ObjectFrame(b.desc));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Makes the next TeleportIfMoved place the body even when the record still holds a matching
    // placement from an earlier Bullet body.
    b.written = false;
    b.compoundDirty = true;
    b.matrixRevision = matrix.revision();
    AddToWorld(*b.body, b.layer);
}

// The world keeps a raw pointer, so the body leaves it before being freed. The children lose only
// their attached flag: each collider record owns its shape, and SyncCollider attaches it again in
// whatever form its owner then calls for.
void PhysicsSpace::Impl::DestroyDynamicBody(BodyRecord& b) {
    if (!b.body) {
        return;
    }
    world.removeRigidBody(b.body.get());
    for (ColliderHandle h : b.children) {
        if (ColliderRecord* c = colliders.Find(h)) {
            c->attached = false;
        }
    }
    b.children.clear();
    b.body.reset();
    b.compound.reset();
}

void PhysicsSpace::Impl::SyncBody(BodyRecord& b) {
    const BodyDesc& desc = b.desc;
    const bool kinematic = desc.kinematic;
    // Bullet takes a mass of zero to mean a static object, so a described mass of 0 becomes 0.0001
    // and the body stays dynamic.
    const float mass = std::max(desc.mass, kMinMass);
    const int layer = desc.layer;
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
        b.useGravity = desc.useGravity;
        b.layer = layer;
        CreateDynamicBody(b);
        return;
    }
    // The inertia depends on the mass, and RebuildCompound is where it is computed.
    if (mass != b.mass) {
        b.mass = mass;
        b.compoundDirty = true;
    }
    if (desc.useGravity != b.useGravity) {
        b.useGravity = desc.useGravity;
        b.body->setGravity(BodyGravity(b));
        // A body asleep in mid-air without gravity would otherwise not start to fall.
        b.body->activate(true);
    }
    if (layer != b.layer || b.matrixRevision != matrix.revision()) {
        b.layer = layer;
        b.compoundDirty = true;  // the rebuild removes and re-adds it with the new group and mask
    }
}

// Swaps shape, mass and filter while the body is out of the world, keeping the object frame in
// place.
void PhysicsSpace::Impl::RebuildCompound(BodyRecord& b) {
    world.removeRigidBody(b.body.get());
    // Must be taken with the old centre of mass, before it is overwritten below. With the object
    // at x = 5 and the centre moving from 0.5 to 0.25, the body goes from 5.5 to 5.25 and the
    // object stays at 5.
    const btTransform objectFrame = b.body->getWorldTransform() * b.centreOfMass.inverse();
    std::vector<ColliderRecord*> parts;
    btVector3 centre(0, 0, 0);
    float total = 0.0f;
    for (ColliderHandle h : b.children) {
        if (ColliderRecord* c = colliders.Find(h)) {
            parts.push_back(c);
            // The lower bound keeps the total above zero when every shape is flat. Volumes 1 and 3
            // at x = 0 and x = 4 give a centre of 12 / 4 = 3.
            const float w = std::max(Volume(*c), 1e-9f);
            centre += c->frameInBody.getOrigin() * w;
            total += w;
        }
    }
    // Child indexes in contact points and ray hits are positions in this list.
    b.children.clear();
    for (const ColliderRecord* c : parts) {
        b.children.push_back(c->handle);
    }
    b.compound.reset();
    btVector3 inertia(b.mass, b.mass, b.mass);
    if (parts.empty()) {
        b.centreOfMass.setIdentity();
        b.body->setCollisionShape(&emptyShape);
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        if (parts.size() == 1) {
            // The common case (a crate, a sliced half): the shape itself, its centre the body's origin.
            b.centreOfMass = parts.front()->frameInBody;
            b.body->setCollisionShape(parts.front()->btShape.get());
        } else {
            b.centreOfMass.setIdentity();
            b.centreOfMass.setOrigin(centre / total);
            // The argument turns on Bullet's bounding-box tree over the children: four are tested
            // one by one, five get the tree.
            b.compound = std::make_unique<btCompoundShape>(parts.size() > 4);
            const btTransform toCentre = b.centreOfMass.inverse();
            for (ColliderRecord* c : parts) {
                b.compound->addChildShape(toCentre * c->frameInBody, c->btShape.get());
            }
            b.body->setCollisionShape(b.compound.get());
        }
        b.body->getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // A Bullet body has one friction and one restitution, so the first child's values stand for
    // the whole compound.
    ApplyMaterial(*b.body, parts.empty() ? nullptr : parts.front());
    b.body->setMassProps(b.mass, inertia);
    // Bullet stores gravity as a force, mass times acceleration, so it is given again once the
    // mass is set.
    b.body->setGravity(BodyGravity(b));
    b.body->updateInertiaTensor();
    b.body->setWorldTransform(objectFrame * b.centreOfMass);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.matrixRevision = matrix.revision();
    AddToWorld(*b.body, b.layer);
    b.body->activate(true);
    b.compoundDirty = false;
}

// Compares exactly, because the written values are the owner's own: any difference means that the
// owner moved the body. Needs the current centreOfMass, and leaves the velocities as they are.
void PhysicsSpace::Impl::TeleportIfMoved(BodyRecord& b) {
    const glm::vec3 p = b.desc.position;
    const glm::quat q = b.desc.rotation;
    if (b.written && p == b.writtenPosition && q == b.writtenRotation) {
        return;
    }
    b.body->setWorldTransform(ToBt(p, q) * b.centreOfMass);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->activate(true);
    b.written = true;
    b.writtenPosition = p;
    b.writtenRotation = q;
}

void PhysicsSpace::Impl::CollectMotions(std::vector<BodyMotion>& moved) {
    bodies.ForEach([&](BodyRecord& b) {
        if (!b.body || !b.body->isActive()) {
            return;
        }
        // Takes the centre of mass back out, so the owner gets the placement of its object and not
        // that of Bullet's body.
        const btTransform frame = b.body->getWorldTransform() * b.centreOfMass.inverse();
        moved.push_back(BodyMotion{b.handle, ToGlm(frame.getOrigin()), ToGlm(frame.getRotation())});
    });
}

}  // namespace sf
