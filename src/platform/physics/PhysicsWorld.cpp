/*
 * Keeps the scene's colliders and rigid bodies in step with the simulation space. Components sit
 * in slot tables addressed by the space's handles; Step describes them to the space, simulates,
 * writes moved bodies back to their transforms and then runs the overlap hooks. RaycastAll does
 * the same describing first, so rays meet the scene as it is now. Cached body lookups depend on
 * bodyRevision_, which changes when a body is added or forgotten, and on the scene's hierarchy
 * revision.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/base/Errors.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sf {

void PhysicsWorld::Step(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0.0f)) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    currentStep_ = PhysicsStepCost{};
    DescribeAll();
    space_.Step(seconds, stepResult_);
    currentStep_.simulation = stepResult_.simulationSeconds;
    // Placements go back before any hook runs, so hooks read the transforms as they are after the
    // step. Ended overlaps are dispatched before begun ones.
    WriteBack(stepResult_.moved);
    Dispatch(stepResult_.ended, false);
    Dispatch(stepResult_.begun, true);
    currentStep_.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stepCost_ += currentStep_;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask) {
    // The space refuses these before it looks at the descriptions; so does this side.
    if (NormalizeSafe(direction) == glm::vec3(0.0f) || !(std::min(maxDistance, kMaxRayDistance) > 0.0f) ||
        layerMask == 0) {
        return {};
    }
    DescribeAll();
    std::vector<RaycastHit> hits;
    for (const RayHit& ray : space_.RaycastAll(origin, direction, maxDistance, layerMask)) {
        RaycastHit hit;
        hit.collider = FindCollider(ray.collider)->collider;
        hit.point = ray.point;
        hit.normal = ray.normal;
        hit.distance = ray.distance;
        hits.push_back(hit);
    }
    return hits;
}

ColliderHandle PhysicsWorld::AddCollider(Collider& collider) {
    // Adding a collider that is already in the world gives back its current handle instead of
    // taking a second slot.
    if (FindCollider(collider.physicsHandle()) != nullptr) {
        return collider.physicsHandle();
    }
    // Described before the next step or ray cast, like every collider.
    const ColliderHandle handle = space_.AddCollider(ColliderDesc{});
    // The space picks the slot index, so the table grows to reach it: with 3 entries and index 5
    // it becomes 6 long, with default entries in the gap.
    if (colliders_.size() <= handle.index) {
        colliders_.resize(handle.index + 1);
    }
    ColliderEntry& entry = colliders_[handle.index];
    // A reused slot must not inherit described and last from its former collider, or DescribeAll
    // could skip the first update and leave the empty ColliderDesc in the space.
    entry = ColliderEntry{};
    entry.handle = handle;
    entry.ref = Ref<Collider>(&collider);
    entry.collider = &collider;
    return handle;
}

void PhysicsWorld::RemoveCollider(ColliderHandle handle) {
    ColliderEntry* entry = FindCollider(handle);
    if (entry == nullptr) {
        return;
    }
    space_.RemoveCollider(handle);
    *entry = ColliderEntry{};
}

BodyHandle PhysicsWorld::AddBody(RigidBody& body) {
    if (FindBody(body.physicsHandle()) != nullptr) {
        return body.physicsHandle();
    }
    const BodyHandle handle = space_.AddBody(Describe(body));
    if (bodies_.size() <= handle.index) {
        bodies_.resize(handle.index + 1);
    }
    BodyEntry& entry = bodies_[handle.index];
    entry.handle = handle;
    entry.ref = Ref<RigidBody>(&body);
    entry.component = &body;
    entry.object = &body.sceneObject();
    bodiesOnObject_[entry.object].push_back(&body);
    // Makes the cached attached bodies stale, since this body may now be the nearest one for
    // colliders that had another or none.
    ++bodyRevision_;
    return handle;
}

void PhysicsWorld::RemoveBody(BodyHandle handle) {
    BodyEntry* entry = FindBody(handle);
    if (entry == nullptr) {
        return;
    }
    space_.RemoveBody(handle);
    ForgetBody(*entry);
}

void PhysicsWorld::ForgetBody(BodyEntry& entry) {
    // The object may be gone already (a body destroyed without leaving the world): its address is
    // only a key here.
    if (auto it = bodiesOnObject_.find(entry.object); it != bodiesOnObject_.end()) {
        auto& list = it->second;
        // Compares pointer values only, so the component itself may already be destroyed.
        list.erase(std::remove(list.begin(), list.end(), entry.component), list.end());
        if (list.empty()) {
            bodiesOnObject_.erase(it);
        }
    }
    ++bodyRevision_;
    // Cleared last, because the entry's object and component are the keys used above.
    entry = BodyEntry{};
}

void PhysicsWorld::AddBodyForce(RigidBody& body, const glm::vec3& force, ForceMode mode) {
    const BodyHandle handle = body.physicsHandle();
    if (FindBody(handle) == nullptr) {
        return;
    }
    // The component's fields may have changed since the last step, so the space gets the current
    // description before the force.
    space_.UpdateBody(handle, Describe(body));
    space_.AddBodyForce(handle, force, mode);
}

RigidBody* PhysicsWorld::AttachedBody(const Collider& collider) {
    ColliderEntry* entry = FindCollider(collider.physicsHandle());
    // A collider outside the world has no entry to cache in, so its body is searched for afresh on
    // each call.
    if (entry == nullptr || entry->collider != &collider) {
        return BodyAbove(collider.sceneObject());
    }
    const uint64_t hierarchy = SceneObject::hierarchyRevision();
    // The cached body holds while both revisions are unchanged. A null result is cached too, so
    // static colliders also skip the walk up the hierarchy.
    if (entry->bodyRevision != bodyRevision_ || entry->hierarchyRevision != hierarchy) {
        entry->body = BodyAbove(collider.sceneObject());
        entry->bodyRevision = bodyRevision_;
        entry->hierarchyRevision = hierarchy;
    }
    return entry->body;
}

// Walks from the object up to the root and returns the first body found, so a body on the object
// itself wins over one on a parent.
RigidBody* PhysicsWorld::BodyAbove(const SceneObject& object) const {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        const auto it = bodiesOnObject_.find(o);
        if (it == bodiesOnObject_.end()) {
            continue;
        }
        const std::vector<RigidBody*>& list = it->second;
        if (list.size() == 1) {
            return list.front();
        }
        // With several bodies on one object, component order decides, not the order in which they
        // entered the world.
        for (const auto& component : o->components()) {
            if (std::find(list.begin(), list.end(), component.get()) != list.end()) {
                return static_cast<RigidBody*>(component.get());
            }
        }
    }
    return nullptr;
}

// Bodies first, then colliders, each in slot order, as the space applies them.
void PhysicsWorld::DescribeAll() {
    // Normally their disable hooks took them out already.
    for (ColliderEntry& entry : colliders_) {
        if (entry.handle.valid() && !entry.ref) {
            RemoveCollider(entry.handle);
        }
    }
    // A valid handle with an empty ref means the component is gone. Such entries must be dropped
    // before the loops below use the raw component pointers.
    for (BodyEntry& entry : bodies_) {
        if (entry.handle.valid() && !entry.ref) {
            RemoveBody(entry.handle);
        }
    }
    for (const BodyEntry& entry : bodies_) {
        if (entry.handle.valid()) {
            space_.UpdateBody(entry.handle, Describe(*entry.component));
        }
    }
    // Only what changed: the space leaves a collider that kept its description alone.
    for (ColliderEntry& entry : colliders_) {
        if (!entry.handle.valid()) {
            continue;
        }
        const ColliderDesc desc = Describe(entry);
        if (!entry.described || !(desc == entry.last)) {
            space_.UpdateCollider(entry.handle, desc);
            entry.last = desc;
            entry.described = true;
        }
    }
}

BodyDesc PhysicsWorld::Describe(const RigidBody& body) const {
    BodyDesc desc;
    desc.mass = body.mass;
    desc.useGravity = body.useGravity;
    desc.kinematic = body.isKinematic;
    desc.layer = body.sceneObject().layer();
    // Only a non-kinematic body passes its placement here; for a kinematic one both fields keep
    // BodyDesc's defaults.
    if (!desc.kinematic) {
        const Transform& t = body.transform();
        desc.position = t.position();
        desc.rotation = t.rotation();
    }
    return desc;
}

ColliderDesc PhysicsWorld::Describe(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const RigidBody* body = AttachedBody(collider);
    const PhysicsMaterial* material = collider.material.get();
    ColliderDesc desc;
    desc.shape = collider.shape();
    // Kept by the transform while nothing above it moved.
    desc.localToWorld = collider.transform().localToWorldMatrix();
    desc.body = body != nullptr ? body->physicsHandle() : BodyHandle{};
    desc.group = collider.sceneObject().id().key();
    desc.layer = collider.sceneObject().layer();
    desc.trigger = collider.isTrigger;
    // Without a material, friction and bounciness keep ColliderDesc's defaults.
    if (material != nullptr) {
        desc.friction = material->friction;
        desc.bounciness = material->bounciness;
    }
    return desc;
}

void PhysicsWorld::WriteBack(const std::vector<BodyMotion>& moved) {
    for (const BodyMotion& motion : moved) {
        const BodyEntry* entry = FindBody(motion.body);
        if (entry == nullptr || !entry->ref) {
            continue;
        }
        Transform& t = entry->component->transform();
        t.SetPosition(motion.position);
        t.SetRotation(motion.rotation);
        // Passes what the transform now reports instead of the motion's own values, since that is
        // what Describe will read before the next step.
        space_.WrittenBack(motion.body, t.position(), t.rotation());
    }
}

void PhysicsWorld::Dispatch(const std::vector<OverlapPair>& pairs, bool begin) {
    for (const OverlapPair& pair : pairs) {
        const ColliderHandle a = ColliderHandle::FromKey(pair.first);
        const ColliderHandle b = ColliderHandle::FromKey(pair.second);
        DeliverSide(a, b, begin);
        DeliverSide(b, a, begin);
    }
}

// A hook may disable or destroy either collider (or anything else); each call re-checks that both
// are still in the world, so no hook ever sees a collider that already left it. Hooks may add
// colliders, so entries are looked up again for every call.
void PhysicsWorld::DeliverSide(ColliderHandle self, ColliderHandle other, bool begin) {
    const ColliderEntry* s = FindCollider(self);
    if (s == nullptr || FindCollider(other) == nullptr || !s->ref) {
        return;
    }
    // Receivers are gathered before any hook runs, since a hook may change the component lists
    // being walked. Each Ref is resolved again just before its call, so a component destroyed by
    // an earlier hook is skipped.
    std::vector<Ref<Component>> targets;
    const SceneObject& own = s->collider->sceneObject();
    for (const auto& c : own.components()) {
        targets.emplace_back(c.get());
    }
    if (const BodyEntry* body = FindBody(space_.ColliderBody(self)); body != nullptr && body->ref) {
        const SceneObject& bodyObject = body->component->sceneObject();
        // A body on the collider's own object would list the same components again, and each would
        // get the event twice.
        if (&bodyObject != &own) {
            for (const auto& c : bodyObject.components()) {
                targets.emplace_back(c.get());
            }
        }
    }
    for (const Ref<Component>& ref : targets) {
        const ColliderEntry* o = FindCollider(other);
        if (FindCollider(self) == nullptr || o == nullptr || !o->ref) {
            return;
        }
        Component* c = ref.Get();
        if (c == nullptr || !c->created()) {
            continue;
        }
        Collider& ownCollider = *FindCollider(self)->collider;
        Collider& otherCollider = *o->collider;
        const std::string where =
            std::string(begin ? "overlap-begin hook of " : "overlap-end hook of ") + c->GetType().name;
        const auto start = std::chrono::steady_clock::now();
        CallGuarded(where.c_str(), [&] {
            if (begin) {
                c->OnColliderOverlapBegin(ownCollider, otherCollider);
            } else {
                c->OnColliderOverlapEnd(ownCollider, otherCollider);
            }
        });
        currentStep_.hooks += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

// Resolves a handle to its slot, or to null when the handle is empty, out of range or no longer
// the one stored there. Once slot 4 is reused, an old handle with index 4 and generation 1 fails
// against generation 2. The pointer lasts only until colliders_ is resized, which AddCollider may
// do.
PhysicsWorld::ColliderEntry* PhysicsWorld::FindCollider(ColliderHandle handle) {
    if (!handle.valid() || handle.index >= colliders_.size() || colliders_[handle.index].handle != handle) {
        return nullptr;
    }
    return &colliders_[handle.index];
}

// Follows the same rules as FindCollider over bodies_; here AddBody is what may resize the table
// and invalidate the pointer.
PhysicsWorld::BodyEntry* PhysicsWorld::FindBody(BodyHandle handle) {
    if (!handle.valid() || handle.index >= bodies_.size() || bodies_[handle.index].handle != handle) {
        return nullptr;
    }
    return &bodies_[handle.index];
}

}  // namespace sf
