/*
 * Registers the capsule's fields and copies them unchanged into a ColliderShape, built anew on
 * each call so that it reflects the fields as they stand then.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sf {

SF_REGISTER(CapsuleCollider, type) {
    type.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("axis", &CapsuleCollider::axis);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

}  // namespace sf
