/*
 * Makes scene objects in layers: Shape starts from Node and adds a mesh filter and a renderer,
 * while Box attaches a collider to an object that already exists. The calls hand back references
 * to what they made, so a caller can go on configuring it.
 */
#include "content/authoring/SceneKit.h"

#include "platform/base/AssetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly::scene_kit {

sf::SceneObject& Node(const std::string& name, sf::SceneObject* parent, glm::vec3 position) {
    sf::SceneObject& object = sf::SceneObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

sf::SceneObject& Shape(const std::string& name, sf::SceneObject* parent, const std::string& mesh,
                       const std::string& paint, glm::vec3 position, glm::vec3 scale, glm::vec3 euler,
                       bool shadow) {
    sf::SceneObject& object = Node(name, parent, position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    sf::MeshRenderer& renderer = object.AddComponent<sf::MeshRenderer>();
    // The whole list is assigned, so a shape made here starts with one material whatever its mesh.
    renderer.sharedMaterials = {sf::AssetRegistry::Get<sf::Material>(paint)};
    renderer.blobShadow = shadow;
    return object;
}

// Calls AddComponent each time, with no look for a collider the object already has.
sf::BoxCollider& Box(sf::SceneObject& object, glm::vec3 size, bool trigger, glm::vec3 center) {
    sf::BoxCollider& box = object.AddComponent<sf::BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

}  // namespace sawfly::scene_kit
