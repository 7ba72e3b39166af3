// Sandbox scene of the lit-mesh pipeline: faceted and smooth shapes, vertex colours, a scrolling
// texture, the fresnel-glow and see-through wall shaders, a mirrored object, blob shadows, fog.
#include <cmath>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "samples/engine/LightingDemo.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"

namespace sf {

namespace {

// Spins its object about y and bobs it up and down; degrees per second and metres.
class LightingDemoSpinner : public Component {
    SF_COMPONENT(LightingDemoSpinner, Component)
    float degreesPerSecond = 40.0f;
    float bob = 0.0f;
    // Height the object was placed at, read once in OnStart. It is left out of the registration
    // below because it is derived from the position.
    float baseHeight = 0.0f;

    // The bob is added to this stored height and not to the current one, so the offsets never pile
    // up from frame to frame.
    void OnStart() override { baseHeight = transform().position().y; }
    void OnFrame() override {
        const float t = static_cast<float>(engine().time().time());
        glm::vec3 p = transform().position();
        // The sine of t * 2 repeats about every 3.14 seconds and keeps y within bob of baseHeight:
        // a base of 1.6 with a bob of 0.35 moves between 1.25 and 1.95.
        p.y = baseHeight + std::sin(t * 2.0f) * bob;
        transform().SetPosition(p);
        // The angle comes from the total time and not from a step per frame, so the frame rate
        // does not change the speed. It replaces the whole rotation, so a tilt set elsewhere is
        // lost.
        transform().SetEulerAngles({0.0f, t * degreesPerSecond, 0.0f});
    }
};

// Scrolls the main texture of its renderer's material (units per second).
class LightingDemoScroller : public Component {
    SF_COMPONENT(LightingDemoScroller, Component)
    glm::vec2 speed{0.25f, 0.0f};

    void OnFrame() override {
        if (Material* m = GetComponent<MeshRenderer>()->material()) {
            // Offset is speed times total time: at 0.25 per second, u has moved one whole texture
            // width after 4 seconds.
            m->SetMainTextureOffset(speed * static_cast<float>(engine().time().time()));
        }
    }
};

// Opens the wall's see-through hole around `target` as the camera sees it.
class LightingDemoCutout : public Component {
    SF_COMPONENT(LightingDemoCutout, Component)
    Ref<SceneObject> target;

    void OnLateFrame() override {
        Camera* camera = Camera::main();
        // Without a camera or a target the materials keep the hole they were last given.
        if (camera == nullptr || !target)
            return;
        glm::vec3 p = camera->WorldToViewportPoint(target->transform().position());
        // Viewport x and y each run from 0 to 1 over sides of different length. Dividing y by the
        // aspect measures both in screen widths: at an aspect of 2, a y of 0.5 becomes 0.25.
        p.y /= engine().screen().aspect();
        // Every material slot gets the same hole; empty slots are skipped.
        for (const auto& m : GetComponent<MeshRenderer>()->materials()) {
            if (!m)
                continue;
            m->SetVector("_CutoutPos", {p.x, p.y, 0.0f, 0.0f});
            m->SetFloat("_CutoutSize", 0.1f);
            m->SetFloat("_FalloffSize", 0.05f);
        }
    }
};

SF_REGISTER(LightingDemoSpinner, type) {
    type.Field("degreesPerSecond", &LightingDemoSpinner::degreesPerSecond)
        .Field("bob", &LightingDemoSpinner::bob);
}
SF_REGISTER(LightingDemoScroller, type) {
    type.Field("speed", &LightingDemoScroller::speed);
}
SF_REGISTER(LightingDemoCutout, type) {
    type.Field("target", &LightingDemoCutout::target);
}

std::shared_ptr<Texture> Stripes() {
    auto texture = std::make_shared<Texture>();
    texture->SetAssetName("Stripes");
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Diagonal bands 8 texels wide: x + y from 0 to 7 is light, 8 to 15 dark, 16 to 23
            // light again. The pattern repeats every 16 texels, which divides 32, so the stripes
            // meet at the edges when the texture repeats.
            const bool light = ((x + y) / 8) % 2 == 0;
            const uint8_t v = light ? 255 : 200;
            pixels.insert(pixels.end(), {v, v, static_cast<uint8_t>(light ? 255 : 225), 255});
        }
    }
    texture->SetPixels(32, 32, std::move(pixels));
    return texture;
}

}  // namespace

void BuildLightingDemo(Scene& scene) {
    using namespace demo_kit;
    AddCamera(scene, {0.0f, 6.5f, -10.5f}, {0.0f, 1.0f, 1.5f});
    AddSun(scene);
    AddGround(scene);

    // Works on the renderer that AddShape returns. The sign of speed sets the direction of the
    // spin, and a bob of 0 keeps the height fixed.
    auto spin = [](MeshRenderer& r, float speed, float bob) {
        auto& s = r.sceneObject().AddComponent<LightingDemoSpinner>();
        s.degreesPerSecond = speed;
        s.bob = bob;
    };
    spin(AddShape(scene, "Cube", demo_shapes::Cube(), Paint({1.0f, 0.55f, 0.2f}), {-2.4f, 0.8f, 1.2f},
                  glm::vec3(1.6f)),
         30.0f, 0.0f);
    spin(AddShape(scene, "Gem", demo_shapes::Sphere(0, false), Paint({0.98f, 0.36f, 0.55f}),
                  {0.0f, 1.6f, -0.5f}, glm::vec3(1.7f)),
         -45.0f, 0.35f);
    auto glow = Paint({0.25f, 0.45f, 0.95f}, "Glow");
    glow->SetColor("_FresnelColor", {0.45f, 0.95f, 1.0f});
    glow->SetColor("_InnerGlow", Color::HSVToRGB(0.6f, 1.0f, -79.0f));
    AddShape(scene, "Glow Ball", demo_shapes::Sphere(2, true), glow, {2.2f, 1.0f, -0.6f}, glm::vec3(1.9f));
    AddShape(scene, "Pillar", demo_shapes::Cylinder(10), Paint({1.0f, 0.84f, 0.22f}), {-1.3f, 0.9f, 3.5f},
             {1.0f, 1.8f, 1.0f});

    auto striped = Paint({0.35f, 0.85f, 0.75f});
    striped->SetTexture(Material::kMainTex, Stripes());
    AddShape(scene, "Conveyor", demo_shapes::Cube(), striped, {1.6f, 0.3f, 3.8f}, {3.0f, 0.6f, 1.2f})
        .sceneObject()
        .AddComponent<LightingDemoScroller>();

    // A marker mirrored through z, as spawn points are: its faces must still show their fronts.
    AddShape(scene, "Mirrored Marker", demo_shapes::Cone(7), Paint({0.65f, 0.45f, 0.95f}), {3.9f, 0.9f, 3.3f},
             {1.0f, 1.8f, -1.0f});

    // Trees fading into the horizon fog.
    for (int i = 0; i < 14; ++i) {
        const float x = -16.0f + static_cast<float>(i) * 2.6f;
        // The remainder runs 0, 2, 4, 1, 3, so the rows stand at z 10, 22, 34, 16 and 28 before
        // repeating. Heights below cycle through 4 values, so no depth and height pair recurs
        // within 14 trees.
        const float z = 10.0f + static_cast<float>((i * 7) % 5) * 6.0f;
        const float h = 2.4f + static_cast<float>((i * 3) % 4) * 0.5f;
        // The 0.6 is the height of the trunk: with unit shapes centred on their origin, the cone's
        // base rests on the trunk's top.
        AddShape(scene, "Tree", demo_shapes::Cone(6), Paint({0.2f, 0.62f, 0.38f}), {x, h * 0.5f + 0.6f, z},
                 {h * 0.55f, h, h * 0.55f});
        AddShape(scene, "Trunk", demo_shapes::Cylinder(5), Paint({0.55f, 0.38f, 0.25f}), {x, 0.3f, z},
                 {0.3f, 0.6f, 0.3f}, false);
    }

    // A wall between the camera and a target, with a soft hole where the target shows through.
    auto& target = AddShape(scene, "Hidden Target", demo_shapes::Sphere(1, false), Paint({1.0f, 0.95f, 0.3f}),
                            {-1.4f, 0.9f, -2.6f}, glm::vec3(1.1f));
    // The target bobs while the wall stands still, so the hole has to be placed anew each frame.
    spin(target, 60.0f, 0.2f);
    auto wallMaterial = Paint({0.93f, 0.95f, 1.0f, 1.0f}, "Cutout");
    auto& wall = AddShape(scene, "See-through Wall", demo_shapes::Cube(), wallMaterial, {-1.4f, 1.2f, -4.6f},
                          {2.6f, 2.4f, 0.3f}, false);
    wall.sceneObject().AddComponent<LightingDemoCutout>().target = Ref<SceneObject>(&target.sceneObject());
}

SF_DEMO(Lighting, "lighting", "lit shapes, materials, glow and see-through shaders, blob shadows, fog") {
    BuildLightingDemo(context.scene);
    // Counts root objects only, after the whole scene is built.
    context.report("lighting: " + std::to_string(context.scene.rootCount()) + " objects");
}

}  // namespace sf
