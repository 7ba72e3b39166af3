/*
 * Keeps a scene object's placement as local position, rotation and scale, and works out world
 * values by walking the parent links of the owning SceneObjects. World setters convert their input
 * into the parent's space and store only local values, so moving an ancestor moves its descendants
 * without touching them. Local writes raise revision_, and the sum of those counters along the
 * chain, with the class-wide hierarchy revision, tells whether a kept world matrix still holds.
 * Reparenting and sibling edits move the owning pointers between child lists and scene roots, then
 * report changes of effective activity to the lifecycle.
 */
#include "platform/scene/Transform.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace sf {

// The empty braces are the body of SfDescribe, so the type is registered with no fields or
// operations of its own.
SF_REGISTER(Transform, type) {}

namespace {

// A transform and its nearest ancestors, up to kKept of them, for the world values that are worked
// out from the root down in a loop rather than by recursion. `above` is the ancestor above the
// last one kept (nullptr: the chain reaches the root), whose own world value starts the loop.
struct ChainUp {
    static constexpr int kKept = 32;
    // The loop starts at the transform itself, so count is at least 1 and levels[count - 1] can be
    // read. With 40 levels, levels holds the nearest 32 and above points to the 33rd, which deals
    // with the remaining 8 by one recursive call.
    explicit ChainUp(const Transform& transform) {
        const Transform* t = &transform;
        for (; t != nullptr && count < kKept; t = t->parent())
            levels[count++] = t;
        above = t;
    }
    const Transform* levels[kKept];
    int count = 0;
    const Transform* above = nullptr;
};

}  // namespace

glm::vec3 Transform::localEulerAngles() const {
    return QuaternionToEuler(localRotation_);
}

// The angles themselves are not stored, so reading them back can give a different set for the same
// rotation.
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuaternion(degrees);
    ++revision_;
}

uint64_t Transform::placementRevision() const {
    // Every term only grows, so the sum changes whenever one does; a change of the chain itself is
    // what SceneObject::hierarchyRevision() tells.
    uint64_t sum = 0;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        sum += t->revision_;
    }
    return sum;
}

Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

// Rotations do not commute: each level multiplies on the right of its parent's world value, which
// is why the loop runs from the outermost kept level down to levels[0].
glm::quat Transform::rotation() const {
    const ChainUp chain(*this);
    int i = chain.count - 1;
    glm::quat world = chain.above != nullptr ? chain.above->rotation() * chain.levels[i]->localRotation_
                                             : chain.levels[i]->localRotation_;
    while (i-- > 0)
        world = world * chain.levels[i]->localRotation_;
    return world;
}

// Rotations between the levels are ignored, so under a rotated, unevenly scaled ancestor this is
// only an approximation of what the matrix does.
glm::vec3 Transform::lossyScale() const {
    const ChainUp chain(*this);
    int i = chain.count - 1;
    glm::vec3 world = chain.above != nullptr ? chain.above->lossyScale() * chain.levels[i]->localScale_
                                             : chain.levels[i]->localScale_;
    while (i-- > 0)
        world = world * chain.levels[i]->localScale_;
    return world;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
    ++revision_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Normalizing keeps rounding errors from building up over repeated conversions; a root stores
    // the given quaternion unchanged.
    localRotation_ = p != nullptr ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
    ++revision_;
}

glm::vec3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Both revisions are read once here and handed up the chain, so the ancestors need not sum
    // their own chains again.
    return WorldMatrixAt(placementRevision(), SceneObject::hierarchyRevision());
}

glm::mat4 Transform::WorldMatrixAt(uint64_t placement, uint64_t hierarchy) const {
    // The hierarchy revision is needed beside the sum: with an own count of 3, moving from a
    // parent whose sum is 5 to another whose sum is also 5 leaves the placement at 8 both times.
    if (worldMatrixKept_ && placement == worldMatrixPlacement_ && hierarchy == worldMatrixHierarchy_) {
        return worldMatrix_;
    }
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    // The parent's placement revision is this one's without this transform's own term.
    worldMatrix_ = p != nullptr ? p->WorldMatrixAt(placement - revision_, hierarchy) * local : local;
    worldMatrixKept_ = true;
    worldMatrixPlacement_ = placement;
    worldMatrixHierarchy_ = hierarchy;
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Scale, then rotation, then translation at each level, from the innermost outwards, so a plain
// walk up the parents is enough; the inverse needs the opposite order and therefore ChainUp.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 point = local;
    for (const Transform* t = this; t != nullptr; t = t->parent())
        point = t->localPosition_ + t->localRotation_ * (t->localScale_ * point);
    return point;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const ChainUp chain(*this);
    glm::vec3 point = chain.above != nullptr ? chain.above->InverseTransformPoint(world) : world;
    // Undoes the outermost level first. Under an unrotated root at (10, 0, 0) with scale 2, world
    // (14, 0, 0) becomes (4, 0, 0) and then (2, 0, 0) in the root's space.
    for (int i = chain.count; i-- > 0;) {
        const Transform& t = *chain.levels[i];
        point = DivideOrZero(glm::inverse(t.localRotation_) * (point - t.localPosition_), t.localScale_);
    }
    return point;
}

// Applies rotation only, so the length is kept; TransformVector applies the scales as well, and
// neither adds a position.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    glm::vec3 vector = local;
    for (const Transform* t = this; t != nullptr; t = t->parent())
        vector = t->localRotation_ * (t->localScale_ * vector);
    return vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    const ChainUp chain(*this);
    glm::vec3 vector = chain.above != nullptr ? chain.above->InverseTransformVector(world) : world;
    for (int i = chain.count; i-- > 0;) {
        const Transform& t = *chain.levels[i];
        vector = DivideOrZero(glm::inverse(t.localRotation_) * vector, t.localScale_);
    }
    return vector;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // A zero vector gives no direction to face, so the rotation stays as it is.
    if (direction == glm::vec3(0.0f)) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::World) {
        SetPosition(position() + delta);
    } else {
        // The delta follows the object's axes but is measured in world units: scale does not
        // stretch it.
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuaternion(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes and needs no parent; the
        // world case multiplies on the left of the world rotation.
        localRotation_ = glm::normalize(localRotation_ * delta);
        ++revision_;
    } else {
        SetRotation(glm::normalize(delta * rotation()));
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) {
        t = p;
    }
    return *t;
}

size_t Transform::childCount() const {
    return sceneObject().childCount();
}

Transform& Transform::GetChild(size_t index) const {
    return sceneObject().child(index).transform();
}

// A transform counts as a child of itself, so SetParent also rejects an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = sceneObject();
    SceneObject* target = newParent != nullptr ? &newParent->sceneObject() : nullptr;
    if (target == self.parent()) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw std::invalid_argument("cannot parent '" + self.name() + "' under its own descendant");
    }
    // World values and activity depend on the ancestors, so they must be read before Detach breaks
    // the link.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    // From here owned alone keeps the object alive until a child list or the scene's roots takes
    // it over; self stays valid because only the pointer moves.
    std::unique_ptr<SceneObject> owned = self.Detach();
    if (target != nullptr) {
        owned->parent_ = target;
        if (&target->scene() != &self.scene()) {
            owned->SetSceneRecursive(target->scene());
        }
        target->children_.push_back(std::move(owned));
    } else {
        self.scene_->roots_.push_back(std::move(owned));
    }
    // Runs after relinking because the setters convert through the new parent. The scale is
    // matched to lossyScale, so skew from rotated, uneven scales is not reproduced.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* p = parent();
        localScale_ = p != nullptr ? DivideOrZero(worldScale, p->lossyScale()) : worldScale;
        ++revision_;
    }
    // Hooks run last, when links and placement are final, and only if the effective state changed:
    // an active object moved under an inactive parent is deactivated, though its own flag stays
    // set.
    const bool isActive = self.activeInHierarchy();
    if (wasActive != isActive) {
        Lifecycle& lifecycle = self.scene().manager().lifecycle();
        if (isActive) {
            lifecycle.Activate(self);
        } else {
            lifecycle.Deactivate(self);
        }
    }
}

int Transform::GetSiblingIndex() const {
    const SceneObject& self = sceneObject();
    const auto& siblings = self.parent() != nullptr ? self.parent()->children_ : self.scene().roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self)
            return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& self = sceneObject();
    auto& siblings = self.parent() != nullptr ? self.parent()->children_ : self.scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    // The pointer is moved out before the erase, which would otherwise delete the object.
    std::unique_ptr<SceneObject> owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts positions after removal. In A B C D, moving B to 2 leaves A C D and then
    // gives A C B D; anything above 3 lands at the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // The full count is one past the last valid index, and SetSiblingIndex clamps it to the end.
    SetSiblingIndex(static_cast<int>(sceneObject().parent() != nullptr ? sceneObject().parent()->childCount()
                                                                       : sceneObject().scene().rootCount()));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path returns this transform, and among children of equal name the first in sibling
// order wins.
Transform* Transform::Find(std::string_view path) const {
    const SceneObject* current = &sceneObject();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children()) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            // Only a single name that matches no direct child falls back to the whole subtree. For
            // 'a/b', each part must be a direct child of the one before, so a missing 'b' ends the
            // search with nullptr.
            if (slash == std::string_view::npos && current == &sceneObject()) {
                SceneObject* deep = sceneObject().FindChild(part);
                return deep != nullptr ? &deep->transform() : nullptr;
            }
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&current->transform());
}

}  // namespace sf
