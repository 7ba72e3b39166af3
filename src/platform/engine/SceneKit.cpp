/*
 * Small builders that stack on each other: Shape makes a Node, places it and hands it to Draw,
 * while Box adds a collider to an object that already exists. The functions hold no state and
 * return references to what they made, so that the caller can adjust it further.
 */
#include "platform/engine/SceneKit.h"

#include <utility>

#include "platform/base/AssetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sf::scene_kit {

SceneObject& Node(const std::string& name, SceneObject* parent, glm::vec3 position) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

SceneObject& Node(Scene& scene, const std::string& name, glm::vec3 position) {
    SceneObject& object = scene.CreateObject(name);
    // A root has no parent, so this local position is also its place in the scene.
    object.transform().SetLocalPosition(position);
    return object;
}

MeshRenderer& Draw(SceneObject& object, AssetRef<Mesh> mesh, AssetRef<Material> material, bool shadow) {
    object.AddComponent<MeshFilter>().mesh = std::move(mesh);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    // The renderer holds only the material and the shadow flag; the mesh goes to the MeshFilter
    // added before it.
    renderer.SetSharedMaterial(std::move(material));
    renderer.blobShadow = shadow;
    return renderer;
}

SceneObject& Shape(const std::string& name, SceneObject* parent, const std::string& mesh,
                   const std::string& paint, glm::vec3 position, glm::vec3 scale, glm::vec3 euler,
                   bool shadow) {
    SceneObject& object = Node(name, parent, position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    // Mesh and material are looked up by name on each call, so both must be registered before the
    // shape is built.
    Draw(object, AssetRegistry::Get<Mesh>(mesh), AssetRegistry::Get<Material>(paint), shadow);
    return object;
}

BoxCollider& Box(SceneObject& object, glm::vec3 size, bool trigger, glm::vec3 center) {
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

}  // namespace sf::scene_kit
