// Sandbox scene of the billboard and ribbon passes: particle fountains and bursts, line renderers of
// changing width and colour in world and local space.
#include <cmath>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"

namespace sf {

namespace {

// Rewrites its line each frame: a travelling sine wave (`amplitude` metres) along x.
class WaveLine : public Component {
    SF_COMPONENT(WaveLine, Component)
    float amplitude = 0.6f;
    // Shifts the sine, in radians, so that two waves sharing the same clock don't move in step.
    float phase = 0.0f;

    // Rebuilds the whole line from the current time, so no state is carried between frames. It
    // needs a LineRenderer on the same object, which the demo adds before this component.
    void OnFrame() override {
        LineRenderer* line = GetComponent<LineRenderer>();
        const float t = static_cast<float>(engine().time().time());
        std::vector<glm::vec3> points;
        // The inclusive bound gives 41 points, 0.2 apart: i = 0 is x = -4, i = 20 is x = 0 and i =
        // 40 is x = 4.
        for (int i = 0; i <= 40; ++i) {
            const float x = -4.0f + 8.0f * static_cast<float>(i) / 40.0f;
            // Subtracting the time term moves the crests towards +x at 3.0 / 1.3, about 2.3 units
            // per second; one wavelength is 2 pi / 1.3, about 4.8 units.
            points.push_back({x, std::sin(x * 1.3f - t * 3.0f + phase) * amplitude, 0.0f});
        }
        line->SetPositions(std::move(points));
    }
};

SF_REGISTER(WaveLine, type) {
    type.Field("amplitude", &WaveLine::amplitude).Field("phase", &WaveLine::phase);
}

// Sets only the placement and start colour; the caller tunes the rest through the returned
// reference.
ParticleSystem& Emitter(Scene& scene, const char* name, glm::vec3 at, glm::vec3 euler, Color color) {
    SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(at);
    object.transform().SetEulerAngles(euler);
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.startColor = color;
    return particles;
}

}  // namespace

SF_DEMO(ParticlesLines, "particles-lines",
        "particle fountains and bursts, ribbons of changing width and colour") {
    using namespace demo_kit;
    Scene& scene = context.scene;
    AddCamera(scene, {0.0f, 4.5f, -11.0f}, {0.0f, 2.0f, 0.0f}, {0.36f, 0.42f, 0.7f});
    AddSun(scene);
    AddGround(scene);

    // Turning -90 degrees about x points the object's +z axis straight up.
    ParticleSystem& fountain =
        Emitter(scene, "Fountain", {-2.0f, 0.2f, 1.0f}, {-90.0f, 0.0f, 0.0f}, {0.4f, 0.8f, 1.0f});
    fountain.emissionRate = 90.0f;
    fountain.startSpeed = 6.5f;
    fountain.gravityModifier = 1.0f;
    fountain.startLifetime = 1.6f;
    fountain.startSize = 0.35f;
    fountain.coneAngle = 12.0f;
    fountain.seed = 3;

    ParticleSystem& sparks =
        Emitter(scene, "Sparks", {2.2f, 1.5f, 1.0f}, {-60.0f, 0.0f, 0.0f}, {1.0f, 0.75f, 0.2f});
    sparks.emissionRate = 120.0f;
    sparks.startSpeed = 3.0f;
    sparks.startLifetime = 0.9f;
    sparks.startSize = 0.22f;
    sparks.coneAngle = 50.0f;
    sparks.gravityModifier = 0.4f;
    sparks.seed = 5;
    // With a unit cube, centre height 0.75 and scale 1.5 put the top at y = 1.5, level with the
    // Sparks emitter.
    AddShape(scene, "Spark Source", demo_shapes::Cube(), Paint({0.3f, 0.3f, 0.35f}), {2.2f, 0.75f, 1.0f},
             {0.8f, 1.5f, 0.8f});

    // Each row holds a start and an end colour; the fourth number is alpha, so both ribbons fade
    // along their length.
    const Color waveColors[][2] = {{{1.0f, 0.3f, 0.5f}, {1.0f, 0.8f, 0.2f, 0.2f}},
                                   {{0.3f, 1.0f, 0.7f}, {0.2f, 0.5f, 1.0f, 0.6f}}};
    for (int i = 0; i < 2; ++i) {
        SceneObject& object = scene.CreateObject("Wave");
        object.transform().SetPosition({0.0f, 4.2f + static_cast<float>(i) * 1.3f, 3.0f});
        LineRenderer& line = object.AddComponent<LineRenderer>();
        // WaveLine writes points around its own origin; read as world positions, they would ignore
        // the heights 4.2 and 5.5 set above.
        line.useWorldSpace = false;
        line.startWidth = 0.35f;
        line.endWidth = 0.05f;
        line.startColor = waveColors[i][0];
        line.endColor = waveColors[i][1];
        object.AddComponent<WaveLine>().phase = static_cast<float>(i) * 1.7f;
    }

    SceneObject& ringObject = scene.CreateObject("Ring");
    LineRenderer& ring = ringObject.AddComponent<LineRenderer>();
    // Stops before 32 because point 32 would repeat point 0; the loop flag closes the last gap.
    for (int i = 0; i < 32; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
        // Circle of radius 1.6 around (0, 0.1, -3): i = 8 gives a quarter turn, at z = 1 + 1.6 - 4
        // = -1.4.
        ring.positions.push_back({std::cos(a) * 1.6f, 0.1f, 1.0f + std::sin(a) * 1.6f - 4.0f});
    }
    ring.loop = true;
    ring.startWidth = ring.endWidth = 0.12f;
    ring.startColor = ring.endColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    context.report("particles-lines: two emitters, two waves, one ring");
}

}  // namespace sf
