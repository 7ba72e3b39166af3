/*
 * Fills the given scene with a camera, a sun, a ground and one orange sphere, then adds a canvas
 * with the title as its child. It builds once and keeps nothing; what it creates belongs to the
 * scene.
 */
#include "platform/app/PlaceholderScene.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/DemoKit.h"
#include "platform/render/gl/DemoShapes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace sf {

void BuildPlaceholderScene(Scene& scene) {
    using namespace demo_kit;
    AddCamera(scene, {0.0f, 5.0f, -8.0f}, {0.0f, 1.0f, 0.0f});
    AddSun(scene);
    AddGround(scene);
    AddShape(scene, "Drone", demo_shapes::Sphere(1, false), Paint({1.0f, 0.5f, 0.2f}), {0.0f, 1.5f, 0.0f},
             glm::vec3(1.2f));

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    SceneObject& title = SceneObject::Create("Title", &canvasObject);
    RectTransform& rect = title.AddComponent<RectTransform>();
    // Both anchors are the same point, so the title keeps the fixed size set in sizeDelta instead
    // of stretching with the canvas.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.85f};
    rect.sizeDelta = {1000.0f, 200.0f};
    Text& text = title.AddComponent<Text>();
    text.text = "SAWFLY";
    text.fontSize = 150;
    text.color = Color::White();
}

}  // namespace sf
