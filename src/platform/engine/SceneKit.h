#pragma once
// The one way builders make scene objects: a bare node, a drawn shape, a box collider. The level
// and template builders make their scenes with it, the sandbox scenes their stages.

#include <string>

#include <glm/glm.hpp>

#include "platform/base/Asset.h"

namespace sf {
class BoxCollider;
class Material;
class Mesh;
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace sf

namespace sf::scene_kit {

// A child of `parent` (a root of the scene being built when null) at a local position.
SceneObject& Node(const std::string& name, SceneObject* parent, glm::vec3 position = glm::vec3(0.0f));
// A root of `scene` at `position`.
SceneObject& Node(Scene& scene, const std::string& name, glm::vec3 position = glm::vec3(0.0f));

// Makes `object` draw `mesh` in `material` (a MeshFilter, then a MeshRenderer); `shadow` gives it a
// blob shadow on the ground.
MeshRenderer& Draw(SceneObject& object, AssetRef<Mesh> mesh, AssetRef<Material> material, bool shadow);

// A node drawing the registered mesh `mesh` in the registered material `paint`, at a local
// placement (Euler degrees).
SceneObject& Shape(const std::string& name, SceneObject* parent, const std::string& mesh,
                   const std::string& paint, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                   glm::vec3 euler = glm::vec3(0.0f), bool shadow = false);

// A box collider on `object`, `size` in its local units around `center`.
BoxCollider& Box(SceneObject& object, glm::vec3 size, bool trigger, glm::vec3 center = glm::vec3(0.0f));

}  // namespace sf::scene_kit
