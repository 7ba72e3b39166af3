/*
 * Records a transform chain as a flat list of levels and undoes them one by one, outermost first;
 * vectors skip the position step.
 */
#include "platform/scene/LocalFrame.h"

#include <algorithm>

#include "platform/math/Vector.h"
#include "platform/scene/Transform.h"

namespace sf {

void LocalFrame::Capture(const Transform& transform) {
    levels_.clear();
    for (const Transform* t = &transform; t != nullptr; t = t->parent())
        levels_.push_back(Level{glm::inverse(t->localRotation()), t->localPosition(), t->localScale()});
    // The walk goes upwards, but the parent must be undone first: with unrotated, unscaled levels
    // at x 10 and 2, world 15 becomes 5, then 3.
    std::reverse(levels_.begin(), levels_.end());
}

glm::vec3 LocalFrame::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = world;
    for (const Level& level : levels_)
        p = DivideOrZero(level.inverseRotation * (p - level.position), level.scale);
    return p;
}

glm::vec3 LocalFrame::InverseTransformVector(const glm::vec3& world) const {
    glm::vec3 v = world;
    for (const Level& level : levels_)
        v = DivideOrZero(level.inverseRotation * v, level.scale);
    return v;
}

}  // namespace sf
