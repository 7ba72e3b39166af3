// Overlaps and ray casts of PhysicsSpace.
#include <algorithm>

#include "platform/math/Vector.h"
#include "platform/physics/world/BulletConvert.h"
#include "platform/physics/world/PhysicsSpaceImpl.h"

namespace sf {
namespace {

// Attach writes this index for colliders with their own object. CreateDynamicBody leaves Bullet's
// default, which differs from the flag, so a dynamic body never counts as a trigger.
bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex3() == kTriggerFlag;
}

}  // namespace

// Turns a Bullet object, plus a child index for compounds, back into the collider record. Gives
// null when the slot is empty, the index is out of range or the object is of neither kind.
ColliderRecord* PhysicsSpace::Impl::Resolve(const btCollisionObject* object, int childIndex) {
    const auto slot = static_cast<uint32_t>(object->getUserIndex2());
    if (object->getUserIndex() == kColliderObject) {
        return colliders.AtSlot(slot);
    }
    if (object->getUserIndex() == kBodyObject) {
        const BodyRecord* b = bodies.AtSlot(slot);
        // Without a compound Bullet has no child index to report, so this case must come before
        // the range check, which would reject -1.
        if (b != nullptr && !b->compound && b->children.size() == 1) {
            return colliders.Find(b->children.front());  // the body's shape is that collider's own
        }
        if (b == nullptr || childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) {
            return nullptr;
        }
        // Works because RebuildCompound adds the shapes in the order of this list: with children
        // A, B and C, index 1 is B.
        return colliders.Find(b->children[static_cast<size_t>(childIndex)]);
    }
    return nullptr;
}

bool PhysicsSpace::Impl::Qualifies(const ColliderRecord& a, const ColliderRecord& b) const {
    if (!a.trigger && !b.trigger) {
        return false;
    }
    // Group 0 means no group, so two colliders that both have 0 can still overlap.
    if (a.desc.group != 0 && a.desc.group == b.desc.group) {
        return false;
    }
    // Without the validity test, two static colliders would share the null owner and be ruled out.
    if (a.owner.valid() && a.owner == b.owner) {
        return false;
    }
    return matrix.LayersCollide(a.layer, b.layer);
}

// Contact points of a sensor never get pushed apart, so Bullet keeps entry-side points until the
// bounding boxes separate; emptying the sensor manifolds before each step leaves only this step's
// points, which gives the end at the step the shapes stop touching.
void PhysicsSpace::Impl::ClearTriggerManifolds() {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Clearing removes the points but keeps the manifold, so the count taken above still
        // holds.
        if (IsTriggerObject(m->getBody0()) || IsTriggerObject(m->getBody1())) {
            m->clearManifold();
        }
    }
}

// Gives one entry per touching point, in manifold order, so a pair that meets at three points
// appears three times.
std::vector<OverlapPair> PhysicsSpace::Impl::CollectOverlaps() {
    std::vector<OverlapPair> pairs;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) {
            continue;
        }
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet also keeps points for shapes that are close but still apart. A distance of
            // 0.01 is a gap and is skipped; 0 and -0.01 count as overlap.
            if (p.getDistance() > 0) {
                continue;
            }
            const ColliderRecord* a = Resolve(o0, p.m_index0);
            const ColliderRecord* b = Resolve(o1, p.m_index1);
            if (a != nullptr && b != nullptr && Qualifies(*a, *b)) {
                pairs.push_back(MakeOverlapPair(a->handle.key(), b->handle.key()));
            }
        }
    }
    return pairs;
}

namespace {

// Every hit along the ray whose collider is on a layer of the mask; the broadphase test looks at the
// object's own layer only (ray casts ignore the collision matrix).
struct AllHitsCallback final : btCollisionWorld::RayResultCallback {
    AllHitsCallback(PhysicsSpace::Impl& world, uint32_t mask, const btVector3& from, const btVector3& to,
                    float length)
        : world(world), mask(mask), from(from), to(to), length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's position in the triangle index; for a plain
        // shape there is no shape info.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = world.Resolve(r.m_collisionObject, child);
        // The broadphase saw only the object's layer, while a compound child has its own, so the
        // collider is tested again. Layer 3 needs bit 8 in the mask.
        if (c == nullptr || (mask & (1u << c->layer)) == 0) {
            return m_closestHitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RayHit hit;
        hit.collider = c->handle;
        // The fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 on a ray of
        // length 40 is a distance of 10.
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = NormalizeSafe(ToGlm(normal));
        hit.distance = static_cast<float>(r.m_hitFraction) * length;
        hits.push_back(hit);
        return m_closestHitFraction;  // unchanged: keep collecting past this hit
    }

    PhysicsSpace::Impl& world;
    uint32_t mask;
    btVector3 from;
    btVector3 to;
    float length;
    std::vector<RayHit> hits;
};

}  // namespace

std::vector<RayHit> PhysicsSpace::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, uint32_t layerMask) {
    const glm::vec3 unit = NormalizeSafe(direction);
    // The default of infinity becomes kMaxRayDistance here, which keeps the end point finite.
    const float length = std::min(maxDistance, kMaxRayDistance);
    // Written as a negation so that a NaN distance is turned away too. Returning before Prepare
    // means that such a call leaves waiting descriptions unapplied.
    if (unit == glm::vec3(0.0f) || !(length > 0.0f) || layerMask == 0) {
        return {};
    }
    impl_->Prepare();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    AllHitsCallback callback(*impl_, layerMask, from, to, length);
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = -1;
    impl_->world.rayTest(from, to, callback);
    // Bullet reports hits in no order of distance. The stable sort keeps hits at equal distance in
    // the order they were reported.
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    // A member of a local object is not moved by a plain return, so the move avoids copying the
    // list.
    return std::move(callback.hits);
}

}  // namespace sf
