/*
 * Registers the box's fields, describes the box to physics as a ColliderShape and gives a box
 * created with zero size its dimensions.
 */
#include "platform/physics/BoxCollider.h"

#include <optional>

#include "platform/scene/LocalBoundsSource.h"

namespace sf {

SF_REGISTER(BoxCollider, type) {
    type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::OnCreate() {
    // One non-zero component is enough to count as a chosen size, so (0, 2, 0) is kept and center
    // stays untouched.
    if (size != glm::vec3(0.0f)) {
        return;
    }
    const LocalBoundsSource* source = GetComponent<LocalBoundsSource>();
    const std::optional<LocalBox> bounds = source != nullptr ? source->localBounds() : std::nullopt;
    if (bounds) {
        center = bounds->center;
        size = bounds->size;
    } else {
        size = glm::vec3(1.0f);
    }
}

}  // namespace sf
