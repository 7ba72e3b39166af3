/*
 * Collects every object below the scene roots into a flat list and returns at once if one of them
 * has a camera. A single pass then gives objects without a renderer a coloured child body and
 * gathers the bounds of the object positions. Those bounds place the camera, so the bodies and
 * bounds must be finished before the camera, sun and ground are added.
 */
#include "samples/kit/DemoStage.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SceneKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"

namespace sf {

namespace {

const Color kPalette[] = {{1.0f, 0.55f, 0.2f},  {0.98f, 0.36f, 0.55f}, {0.3f, 0.6f, 1.0f},
                          {1.0f, 0.84f, 0.22f}, {0.35f, 0.85f, 0.75f}, {0.65f, 0.45f, 0.95f}};

// Depth first, parent before children; the object itself is part of the result.
void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.children())
        Collect(*child, out);
}

// A child of `owner` drawing `mesh` at `center` with `scale` (local to the owner).
void AddBody(SceneObject& owner, std::shared_ptr<Mesh> mesh, const Color& color, glm::vec3 center,
             glm::vec3 scale, const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool shadow = true) {
    SceneObject& body = scene_kit::Node(owner.name() + " Body", &owner, center);
    body.transform().SetLocalRotation(rotation);
    body.transform().SetLocalScale(scale);
    scene_kit::Draw(body, std::move(mesh), demo_kit::Paint(color), shadow);
}

}  // namespace

void StageDemoScene(Scene& scene) {
    // The list is complete before the first body is made, so the children AddBody creates are
    // never visited and never get bodies of their own.
    std::vector<SceneObject*> objects;
    for (SceneObject* root : scene.rootObjects())
        Collect(*root, objects);
    for (SceneObject* object : objects) {
        if (object->GetComponent<Camera>() != nullptr)
            return;
    }
    // Inverted start values: the first position replaces both corners, and if nothing is counted
    // low.x stays above high.x, which is tested after the loop.
    glm::vec3 low(1e9f), high(-1e9f);
    size_t colour = 0;
    for (SceneObject* object : objects) {
        const glm::vec3 p = object->transform().position();
        if (object->GetComponent<Renderer>() == nullptr) {
            // The colour advances for each object without a renderer, even a floor or one that
            // ends up with no body; the seventh such object gets the first colour again.
            const Color& c = kPalette[colour++ % std::size(kPalette)];
            if (const BoxCollider* box = object->GetComponent<BoxCollider>()) {
                // The minimum keeps a box with a zero side visible as a thin slab.
                const glm::vec3 size = glm::max(box->size, glm::vec3(0.05f));
                // A wide, flat box is the floor: grass, and it does not frame the camera.
                const bool floor = size.y < 1.5f && size.x > 10.0f && size.z > 10.0f;
                AddBody(*object, demo_shapes::Cube(), floor ? Color(0.5f, 0.8f, 0.38f) : c, box->center, size,
                        glm::quat(1, 0, 0, 0), !floor);
                if (floor)
                    continue;
            } else if (const CapsuleCollider* capsule = object->GetComponent<CapsuleCollider>()) {
                const float d = capsule->radius * 2.0f;
                // A capsule is never shorter than its two caps: radius 0.5 and height 0.6 give d =
                // 1 and h = 1.
                const float h = std::max(capsule->height, d);
                // The scale below puts the length on y, so a Y capsule needs no turn; the others
                // swing y onto x or z by 90 degrees.
                glm::quat turn(1, 0, 0, 0);
                if (capsule->axis == CapsuleAxis::X)
                    turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
                if (capsule->axis == CapsuleAxis::Z)
                    turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
                AddBody(*object, demo_shapes::Cylinder(10), c, capsule->center, {d, h, d}, turn);
            } else if (object->parent() == nullptr) {
                AddBody(*object, demo_shapes::Sphere(0, false), c, glm::vec3(0.0f), glm::vec3(1.0f));
            }
        }
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    if (low.x > high.x)
        low = high = glm::vec3(0.0f);
    const glm::vec3 centre = (low + high) * 0.5f;
    // The minimum of 4 keeps the camera off a lone object. A diagonal of 10 puts it 5.5 above the
    // centre and 9.5 towards negative z.
    const float extent = std::max(4.0f, glm::length(high - low));
    demo_kit::AddCamera(scene, centre + glm::vec3(0.0f, extent * 0.55f, -extent * 0.95f), centre);
    demo_kit::AddSun(scene);
    if (scene.Find("Ground") == nullptr)
        demo_kit::AddGround(scene);
}

}  // namespace sf
