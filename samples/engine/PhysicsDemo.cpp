// Sandbox: crates fall onto a ground (one bouncy, one mirrored, one without gravity), a kinematic
// shuttle runs back and forth through a trigger gate, and a ray looks down the row of crates.
// Headless it prints placements twice a second and every overlap event as it happens.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

// Moves its object along x between -range and +range at `speed` metres per second.
class DemoShuttle : public Component {
    SF_COMPONENT(DemoShuttle, Component)
    float range = 4.0f;
    float speed = 3.0f;
    void OnPhysicsStep() override {
        const float t = static_cast<float>(engine().time().time());
        const float period = 4.0f * range / speed;
        const float phase = std::fmod(t, period) / period;  // 0..1: out and back
        const float x = phase < 0.5f ? -range + 4.0f * range * phase : 3.0f * range - 4.0f * range * phase;
        glm::vec3 p = transform().position();
        p.x = x;
        transform().SetPosition(p);
    }
};

// Reports the overlap hooks of its object.
class DemoOverlapReporter : public Component {
    SF_COMPONENT(DemoOverlapReporter, Component)
    std::function<void(const std::string&)> report;
    void OnColliderOverlapBegin(Collider& own, Collider& other) override {
        Note("begins overlapping", own, other);
    }
    void OnColliderOverlapEnd(Collider& own, Collider& other) override {
        Note("stops overlapping", own, other);
    }
    // A body's receiver also hears its children's colliders; the line then names the one it was.
    void Note(const char* what, Collider& own, Collider& other) {
        if (report) {
            const std::string through =
                &own.sceneObject() == &sceneObject() ? "" : " (its " + own.sceneObject().name() + ")";
            report(Format("t=%.2f ", engine().time().time()) + sceneObject().name() + through + " " + what +
                   " " + other.sceneObject().name());
        }
    }
};

// Prints the crates' and the shuttle's placements and what the ray sees, every half second.
class DemoPlacementReporter : public Component {
    SF_COMPONENT(DemoPlacementReporter, Component)
    std::function<void(const std::string&)> report;
    double next = 0.0;
    void OnFrame() override {
        const double t = engine().time().time();
        if (t + 1e-9 < next || !report) {
            return;
        }
        next += 0.5;
        std::string line = Format("t=%.2f", t);
        for (SceneObject* root : sceneObject().scene().rootObjects()) {
            if (root->GetComponent<RigidBody>() == nullptr) {
                continue;
            }
            const glm::vec3 p = root->transform().position();
            line += " " + root->name() + Format("(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        }
        const auto hits =
            engine().physics().RaycastAll(glm::vec3(-8.0f, 0.5f, 3.0f), glm::vec3(1.0f, 0.0f, 0.0f), 16.0f);
        line += " ray:";
        for (const RaycastHit& hit : hits) {
            line += " " + hit.collider->sceneObject().name() + Format("@%.2f", hit.distance);
        }
        report(line);
    }
};

SF_REGISTER(DemoShuttle, type) {
    type.Field("range", &DemoShuttle::range).Field("speed", &DemoShuttle::speed);
}
SF_REGISTER(DemoOverlapReporter, type) {}
SF_REGISTER(DemoPlacementReporter, type) {}

SceneObject& MakeBox(Scene& scene, const char* name, glm::vec3 position, glm::vec3 size) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

}  // namespace

SF_DEMO(PhysicsSandbox, "physics", "falling crates, a trigger gate with a kinematic shuttle, a ray cast") {
    Scene& scene = context.scene;
    MakeBox(scene, "Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(30.0f, 1.0f, 30.0f));

    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->SetAssetName("Bouncy");
    bouncy->bounciness = 0.8f;
    SceneObject& rubber = MakeBox(scene, "RubberCrate", glm::vec3(-3.0f, 4.0f, 3.0f), glm::vec3(1.0f));
    rubber.GetComponent<BoxCollider>()->material = bouncy;
    rubber.AddComponent<RigidBody>();
    SceneObject& mirrored = MakeBox(scene, "MirroredCrate", glm::vec3(0.0f, 6.0f, 3.0f), glm::vec3(1.0f));
    mirrored.transform().SetLocalScale(glm::vec3(1.0f, 1.0f, -1.0f));
    mirrored.AddComponent<RigidBody>().mass = 3.0f;
    SceneObject& floating = MakeBox(scene, "FloatingCrate", glm::vec3(3.0f, 2.0f, 3.0f), glm::vec3(1.0f));
    floating.AddComponent<RigidBody>().useGravity = false;

    SceneObject& gate = MakeBox(scene, "Gate", glm::vec3(0.0f, 1.2f, 0.0f), glm::vec3(1.0f, 2.0f, 2.0f));
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    gate.AddComponent<DemoOverlapReporter>().report = context.report;

    SceneObject& shuttle = scene.CreateObject("Shuttle");
    shuttle.transform().SetPosition(glm::vec3(-4.0f, 1.0f, 0.0f));
    shuttle.AddComponent<CapsuleCollider>().axis = CapsuleAxis::X;
    shuttle.AddComponent<RigidBody>().isKinematic = true;
    shuttle.AddComponent<DemoShuttle>();
    shuttle.AddComponent<DemoOverlapReporter>().report = context.report;
    // A trigger hanging under the shuttle is part of its body: the shuttle's reporter names it.
    SceneObject& probe = scene.CreateObject("Probe");
    probe.transform().SetParent(&shuttle.transform(), false);
    probe.transform().SetLocalPosition(glm::vec3(0.0f, -0.9f, 0.0f));
    BoxCollider& probeBox = probe.AddComponent<BoxCollider>();
    probeBox.size = glm::vec3(0.3f);
    probeBox.isTrigger = true;

    scene.CreateObject("Reporter").AddComponent<DemoPlacementReporter>().report = context.report;
}

}  // namespace sf
