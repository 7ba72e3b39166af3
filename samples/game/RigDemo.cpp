// Sandbox: the player rig on its own. A scripted finger sweeps left and right; the player object
// steers after it, the drone tilts with six propellers, and the saw swings on its rope behind.
// Now and then the drone is hit and a propeller flies off; later the lives come back.
// Headless it prints the finger, the player and the saw's x four times a second.
#include <cstdio>
#include <memory>
#include <string>

#include "actors/Drone.h"
#include "actors/DroneTilt.h"
#include "actors/MovementScript.h"
#include "actors/PlayerScript.h"
#include "actors/Propeller.h"
#include "actors/RopeControl.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sawfly {
namespace {

// Prints the finger's, the player's and the saw's x every quarter second.
class RigDemoReporter : public sf::Component {
    SF_COMPONENT(RigDemoReporter, sf::Component)
    std::function<void(const std::string&)> report;
    sf::Ref<sf::Transform> player;
    sf::Ref<sf::Transform> saw;
    double next = 0.0;

    void OnFrame() override {
        const double t = engine().time().time();
        if (!report || t + 1e-9 < next || !player || !saw) {
            return;
        }
        next += 0.25;
        const sf::Input& input = engine().input();
        const float finger = input.touchCount() > 0 ? input.GetTouch(0).position.x : -1.0f;
        char line[160];
        std::snprintf(line, sizeof line, "t=%.2f finger=%.0f player x=%.3f saw x=%.3f y=%.3f", t, finger,
                      player->position().x, saw->position().x, saw->position().y);
        report(line);
    }
};

SF_REGISTER(RigDemoReporter, type) {}

// Adds the scripted finger at its start hook, when the host has sized the screen: down at the
// centre, then sweeps between the screen edges.
class RigDemoFinger : public sf::Component {
    SF_COMPONENT(RigDemoFinger, sf::Component)

    void OnStart() override {
        auto finger = std::make_shared<sf::ScriptedFinger>();
        const float width = static_cast<float>(engine().screen().width());
        const float y = static_cast<float>(engine().screen().height()) * 0.3f;
        double t = engine().time().unscaledTime() + 0.2;
        finger->Press(t, {width * 0.5f, y});
        for (int sweep = 0; sweep < 4; ++sweep) {
            t += 1.2;
            finger->MoveTo(t, {sweep % 2 == 0 ? width * 0.1f : width * 0.9f, y});
        }
        finger->MoveTo(t + 0.6, {width * 0.5f, y}).Release(t + 1.0);
        engine().input().AddSource(finger);
    }
};

SF_REGISTER(RigDemoFinger, type) {}

// Takes a life every 1.5 s from 2 s on, three times, then gives them back one a second; and again.
class RigDemoHits : public sf::Component {
    SF_COMPONENT(RigDemoHits, sf::Component)
    sf::Ref<Health> health;
    int step = 0;

    void OnFrame() override {
        static constexpr double kAt[] = {2.0, 3.5, 5.0, 8.0, 9.0, 10.0};
        static constexpr double kCycle = 11.0;
        Health* target = health.Get();
        if (target == nullptr)
            return;
        const double cycleStart = kCycle * static_cast<double>(step / 6);
        if (engine().time().time() < cycleStart + kAt[step % 6])
            return;
        if (step % 6 < 3)
            target->LoseLife();
        else
            target->RecoverLife();
        ++step;
    }
};

SF_REGISTER(RigDemoHits, type) {}

std::shared_ptr<sf::Material> Paint(const sf::Color& color) {
    auto material = std::make_shared<sf::Material>("Standard");
    material->SetColor(color);
    return material;
}

// A child of `parent` drawing the registry mesh `mesh`.
sf::SceneObject& Shape(const std::string& name, sf::SceneObject* parent, const std::string& mesh,
                       const sf::Color& color, glm::vec3 localPosition, glm::vec3 scale) {
    sf::SceneObject& object = sf::SceneObject::Create(name, parent);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalScale(scale);
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    object.AddComponent<sf::MeshRenderer>().SetSharedMaterial(Paint(color));
    return object;
}

}  // namespace

SF_DEMO(
    PlayerRig, "rig",
    "the drone with six propellers, the rope and the saw behind a sweeping finger; lost propellers fly off") {
    // Shared instances first: the tuning values without borders (fixed width), the controller in play.
    sf::SceneObject& tuningObject = sf::SceneObject::Create("GlobalVariables");
    tuningObject.SetActive(false);
    tuningObject.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
    tuningObject.SetActive(true);
    GameController& gc = sf::SceneObject::Create("GameController").AddComponent<GameController>();
    gc.currentGameState = GameState::PLAYING;

    sf::SceneObject& cameraObject = sf::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(glm::vec3(0.0f, 2.5f, -13.0f));
    cameraObject.transform().LookAt(glm::vec3(0.0f, -0.5f, 0.0f));
    cameraObject.AddComponent<sf::Camera>().backgroundColor = sf::Color(0.56f, 0.8f, 0.97f);
    sf::SceneObject& sun = sf::SceneObject::Create("Sun");
    sun.transform().SetEulerAngles(glm::vec3(50.0f, -35.0f, 0.0f));
    sun.AddComponent<sf::Light>();
    Shape("Ground", nullptr, "box", sf::Color(0.5f, 0.8f, 0.38f), glm::vec3(0.0f, -4.5f, 6.0f),
          glm::vec3(30.0f, 0.2f, 30.0f));

    // Rig root > player (steered) > drone > model with body and propellers.
    sf::SceneObject& rigRoot = sf::SceneObject::Create("Rig");
    rigRoot.transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    sf::SceneObject& player = sf::SceneObject::Create("Player", &rigRoot);
    PlayerScript& script = player.AddComponent<PlayerScript>();
    Health& health = player.AddComponent<Health>();
    for (int lives = 1; lives <= 6; ++lives) {
        script.EnergyConsumptionColorRange.push_back(sf::Color32(255, static_cast<uint8_t>(40 * lives), 0));
    }
    MovementScript& movement = player.AddComponent<MovementScript>();
    movement.moveSpeed = 0.25f;
    movement.HorizontalDragRange = 3.0f;

    sf::SceneObject& droneObject = sf::SceneObject::Create("Drone", &player);
    Drone& drone = droneObject.AddComponent<Drone>();
    DroneTilt& tilt = droneObject.AddComponent<DroneTilt>();
    sf::SceneObject& model = sf::SceneObject::Create("DroneModel", &droneObject);
    tilt.DroneVisualRepresentation = &model.transform();
    Shape("Body", &model, "box", sf::Color(0.98f, 0.36f, 0.55f), glm::vec3(0.0f),
          glm::vec3(1.4f, 0.3f, 1.0f));
    drone.PS = &script;
    script.DroneScript = &drone;
    script.DroneTile = &tilt;
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
        const glm::vec3 at(1.1f * std::cos(angle), 0.25f, 0.8f * std::sin(angle));
        sf::SceneObject& blade = Shape("Propeller" + std::to_string(i + 1), &model, "cylinder",
                                       sf::Color(1.0f, 0.84f, 0.22f), at, glm::vec3(0.55f, 0.05f, 0.55f));
        blade.AddComponent<Propeller>().MyRenderer = blade.GetComponent<sf::MeshRenderer>();
        drone.PropellerObjects.push_back(&blade);
    }

    // The saw faces a nose ahead of the rig; the rope hangs from under the drone.
    sf::SceneObject& nose = Shape("SawNose", &rigRoot, "icosphere:1", sf::Color(0.65f, 0.45f, 0.95f),
                                  glm::vec3(0.0f, -4.0f, 3.0f), glm::vec3(0.2f));
    sf::SceneObject& anchor = sf::SceneObject::Create("RopeAnchor", &droneObject);
    anchor.transform().SetLocalPosition(glm::vec3(0.0f, -0.2f, 0.0f));
    sf::SceneObject& saw = sf::SceneObject::Create("Saw");
    Shape("Blade", &saw, "cylinder", sf::Color(0.3f, 0.6f, 1.0f), glm::vec3(0.0f),
          glm::vec3(1.2f, 0.08f, 1.2f))
        .transform()
        .SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
    sf::SceneObject& ropeObject = sf::SceneObject::Create("Rope");
    sf::LineRenderer& line = ropeObject.AddComponent<sf::LineRenderer>();
    line.SetSharedMaterial(Paint(sf::Color(0.25f, 0.2f, 0.15f)));
    RopeControl& rope = ropeObject.AddComponent<RopeControl>();
    rope.whatTheRopeIsConnectedTo = &anchor.transform();
    rope.whatIsHangingFromTheRope = &saw.transform();
    rope.whatToLookAt = &nose.transform();

    sf::SceneObject::Create("Finger").AddComponent<RigDemoFinger>();
    sf::SceneObject::Create("Hits").AddComponent<RigDemoHits>().health = &health;

    RigDemoReporter& reporter = sf::SceneObject::Create("Reporter").AddComponent<RigDemoReporter>();
    reporter.report = context.report;
    reporter.player = &player.transform();
    reporter.saw = &saw.transform();
}

}  // namespace sawfly
