#include "platform/scene/LocalFrame.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace sf {
namespace {

// As Transform's own: a zero scale maps to 0.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    return glm::vec3(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f,
                     b.z != 0.0f ? a.z / b.z : 0.0f);
}

}  // namespace

void LocalFrame::Capture(const Transform& transform) {
    levels_.clear();
    for (const Transform* t = &transform; t != nullptr; t = t->parent())
        levels_.push_back(Level{glm::inverse(t->localRotation()), t->localPosition(), t->localScale()});
    std::reverse(levels_.begin(), levels_.end());
}

glm::vec3 LocalFrame::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = world;
    for (const Level& level : levels_)
        p = SafeDivide(level.inverseRotation * (p - level.position), level.scale);
    return p;
}

glm::vec3 LocalFrame::InverseTransformVector(const glm::vec3& world) const {
    glm::vec3 v = world;
    for (const Level& level : levels_)
        v = SafeDivide(level.inverseRotation * v, level.scale);
    return v;
}

}  // namespace sf
