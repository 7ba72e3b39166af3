#pragma once
// The pieces the authoring builders make scenes from: a bare node, a drawn shape, a box collider.

#include <string>

#include <glm/glm.hpp>

namespace sf {
class BoxCollider;
class SceneObject;
}  // namespace sf

namespace sawfly::scene_kit {

// A child of `parent` (a root when null) at a local position.
sf::SceneObject& Node(const std::string& name, sf::SceneObject* parent, glm::vec3 position = glm::vec3(0.0f));

// A node drawing the registered mesh `mesh` in the registered material `paint`, at a local
// placement (Euler degrees); `shadow` gives it a blob shadow on the ground.
sf::SceneObject& Shape(const std::string& name, sf::SceneObject* parent, const std::string& mesh,
                       const std::string& paint, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                       glm::vec3 euler = glm::vec3(0.0f), bool shadow = false);

// A box collider on `object`, `size` in its local units around `center`.
sf::BoxCollider& Box(sf::SceneObject& object, glm::vec3 size, bool trigger,
                     glm::vec3 center = glm::vec3(0.0f));

}  // namespace sawfly::scene_kit
