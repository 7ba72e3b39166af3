#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace sf {

enum class Space { Self, World };

// Placement of a scene object: local position, rotation and scale relative to the parent. World
// values are derived on demand from the ancestors. Euler angles are degrees, z then x then y.
// Hierarchy edits (SetParent, sibling order) live here and act on the owning SceneObjects.
class Transform final : public Component {
    SF_COMPONENT(Transform, Component)

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        ++revision_;
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = q;
        ++revision_;
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        ++revision_;
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Product of this transform's scale and all its ancestors' (component-wise).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // Kept from the last call while placementRevision() and the hierarchy revision stand.
    glm::mat4 localToWorldMatrix() const;
    // Goes up with every write of this transform's or an ancestor's local values (equal values
    // included). While it and SceneObject::hierarchyRevision() stay the same, so does the world
    // placement: caches of it compare the two.
    uint64_t placementRevision() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    // World point to local: position, rotation and scale of every level undone.
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    // Faces `worldPoint` (forward towards it) with up as close to `worldUp` as possible.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    Transform* parent() const;
    Transform& root();
    size_t childCount() const;
    Transform& GetChild(size_t index) const;
    // Reparents the owning object (nullptr: a root of the parent's... of its current scene). With
    // worldPositionStays the world placement is kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Depth-first search of the subtree by name ('a/b' paths go level by level).
    Transform* Find(std::string_view path) const;

private:
    // localToWorldMatrix() for a caller that already summed this transform's placement revision.
    glm::mat4 WorldMatrixAt(uint64_t placement, uint64_t hierarchy) const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Writes of the local values so far.
    uint64_t revision_ = 0;
    // localToWorldMatrix() as last computed, and the revisions it was computed at.
    mutable bool worldMatrixKept_ = false;
    mutable uint64_t worldMatrixPlacement_ = 0;
    mutable uint64_t worldMatrixHierarchy_ = 0;
    mutable glm::mat4 worldMatrix_{1.0f};
};

}  // namespace sf
