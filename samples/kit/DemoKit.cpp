/*
 * Assembles demo scenes from small helpers that each create a node through scene_kit, set it up
 * and return the new component by reference, so a caller can adjust it further. AddGround goes
 * through Paint and AddShape, which hands the mesh and material on to scene_kit::Draw. No state is
 * kept between calls.
 */
#include "samples/kit/DemoKit.h"

#include "platform/engine/SceneKit.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "samples/kit/DemoShapes.h"

namespace sf::demo_kit {

Camera& AddCamera(Scene& scene, const glm::vec3& position, const glm::vec3& target, Color background) {
    SceneObject& object = scene_kit::Node(scene, "Main Camera", position);
    object.SetTag("MainCamera");
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = background;
    camera.fieldOfView = 55.0f;
    return camera;
}

Light& AddSun(Scene& scene, float pitch, float yaw) {
    SceneObject& object = scene_kit::Node(scene, "Sun");
    object.transform().SetEulerAngles({pitch, yaw, 0.0f});
    Light& light = object.AddComponent<Light>();
    light.color = Color(1.0f, 0.95f, 0.86f);
    light.intensity = 0.85f;
    light.ambient = Color(0.44f, 0.49f, 0.62f);
    return light;
}

std::shared_ptr<Material> Paint(const Color& color, const std::string& shader) {
    // A fresh material per call lets one shape be recoloured without touching another.
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

MeshRenderer& AddShape(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, const glm::vec3& position, const glm::vec3& scale,
                       bool blobShadow) {
    SceneObject& object = scene_kit::Node(scene, name, position);
    object.transform().SetLocalScale(scale);
    return scene_kit::Draw(object, std::move(mesh), std::move(material), blobShadow);
}

MeshRenderer& AddGround(Scene& scene, float size) {
    // Tiles are about 4 units wide: the default size of 160 gives 40 per side. A size below 4
    // truncates to 0, which the mesh builder raises to 1.
    auto mesh = demo_shapes::Ground(size, static_cast<int>(size / 4.0f), {0.50f, 0.80f, 0.38f, 1.0f},
                                    {0.45f, 0.74f, 0.35f, 1.0f});
    // The two greens are vertex colours, so the material itself stays white.
    return AddShape(scene, "Ground", mesh, Paint(Color::White()), glm::vec3(0.0f), glm::vec3(1.0f), false);
}

}  // namespace sf::demo_kit
