#pragma once

#include "platform/base/Asset.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/world/ColliderShape.h"
#include "platform/physics/world/PhysicsHandles.h"
#include "platform/scene/Component.h"

namespace sf {

class RigidBody;

// A volume in the physics world, placed by its object's world placement (position, rotation and the
// absolute world scale, so mirrored objects collide like their unmirrored selves). It belongs to the
// rigid body on its own object or, failing that, on its nearest ancestor; with no body it is static.
// In the world while enabled and active in hierarchy; leaving it ends its overlaps silently.
//
// Overlap events: for each pair of colliders in the world where at least one is a trigger, their
// layers collide (CollisionMatrix), they are on different objects and belong to different bodies,
// OnColliderOverlapBegin(own, other) when they start to overlap and OnColliderOverlapEnd(own, other)
// when they stop, at the physics step (tick step 3); by default those call OnOverlapBegin(other) and
// OnOverlapEnd(other). Each side's event goes to every created component of the collider's object
// and, when the collider belongs to a body on an ancestor, then to the body object's components, so
// `own` tells a body's receivers which of its colliders the event is for. The enabled flags of the
// receiving components do not gate these hooks.
class Collider : public Component {
    SF_COMPONENT(Collider, Component)

    // A trigger detects overlaps and never pushes or is pushed.
    bool isTrigger = false;
    // Empty: friction 0.6, no bounce.
    AssetRef<PhysicsMaterial> material;

    // The body this collider belongs to (own object first, then ancestors), or nullptr when static.
    // Only bodies in the world (enabled, on active objects) count.
    RigidBody* attachedRigidBody() const;
    virtual ColliderShape shape() const = 0;
    // Valid while the collider is in the world.
    ColliderHandle physicsHandle() const { return handle_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ColliderHandle handle_;
};

}  // namespace sf
