#pragma once
// Cloning. A clone copies its source's subtree (names, tags, layers, active flags, local transforms,
// components in order with every registered field) through the field tables. References that point
// inside the copied subtree are remapped to the copies; those pointing outside are kept. Creation
// hooks of the copy run before the call returns, when the copy is active in hierarchy.
//
// Without a parent the copy becomes a root of the active scene and keeps the source's local values
// as its world placement; with a parent it becomes the parent's last child with the source's local
// values. Given a position and rotation, those set the copy's world placement.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

class SceneObject;
class Template;

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);
// Throws SceneFileError for a template file that cannot be read; nothing of it stays in the world.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

}  // namespace sf
