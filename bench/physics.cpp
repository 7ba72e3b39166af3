// One physics step with 200 moving kinematic triggers and 100 dynamic boxes on a static ground.
// Goals: under 1 ms per fixed step, and the engine's share of it (describing the scene, applying the
// descriptions, writing back, overlaps) below Bullet's own simulation. Reported per step, from the
// world's own split of each step: "bullet_ms", "engine_ms", "hooks_ms" and "engine_per_bullet".
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsStepCost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"

namespace {

// Split over 20 ring radii and three heights by index, so a larger count crowds the same rings.
constexpr int kTriggers = 200;
constexpr int kBoxes = 100;
// Boxes are thrown up again this often, so most steps simulate falling, landing and stacking.
constexpr int kRelaunchSteps = 150;

// A physics world that is filled once and then advanced by Step. The engine is declared first, so
// it exists before the constructor body creates objects and is destroyed after the two pointer
// lists, which own nothing.
struct Arena {
    sf::Engine engine;
    std::vector<sf::Transform*> triggers;
    std::vector<sf::RigidBody*> boxes;
    int step = 0;

    Arena() {
        sf::SceneObject& ground = sf::SceneObject::Create("Ground");
        // Half the ground's thickness below zero, which puts its top at y = 0. Its 60 by 60 extent
        // reaches 30 out from the centre, beyond the widest trigger ring at 21.
        ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<sf::BoxCollider>().size = glm::vec3(60.0f, 1.0f, 60.0f);
        for (int i = 0; i < kTriggers; ++i) {
            sf::SceneObject& o = sf::SceneObject::Create("Trigger");
            sf::CapsuleCollider& capsule = o.AddComponent<sf::CapsuleCollider>();
            capsule.isTrigger = true;
            o.AddComponent<sf::RigidBody>().isKinematic = true;
            triggers.push_back(&o.transform());
        }
        for (int i = 0; i < kBoxes; ++i) {
            sf::SceneObject& o = sf::SceneObject::Create("Box");
            o.AddComponent<sf::BoxCollider>();
            boxes.push_back(&o.AddComponent<sf::RigidBody>());
        }
        Relaunch();
        MoveTriggers();
    }

    // Ten columns of ten boxes. Box 57 goes to x = 7 * 1.5 - 7 = 3.5, y = 2 + 5 * 1.2 = 8 and z =
    // 9 * 0.3 - 1.5 = 1.2. The z term depends only on i % 10, so a column shares x and z and its
    // boxes fall onto one another.
    void Relaunch() {
        for (int i = 0; i < kBoxes; ++i) {
            boxes[i]->MovePosition(glm::vec3(static_cast<float>(i % 10) * 1.5f - 7.0f,
                                             2.0f + static_cast<float>(i / 10) * 1.2f,
                                             static_cast<float>((i * 7) % 10) * 0.3f - 1.5f));
            // Without this a box would keep its falling speed at its new place.
            boxes[i]->SetVelocity(glm::vec3(0.0f));
        }
    }

    // Positions come from the step count alone, so no error builds up. Trigger 25 circles at
    // radius 2 + 5 = 7 and height 1.8.
    void MoveTriggers() {
        const float t = static_cast<float>(step) * 0.02f;
        for (int i = 0; i < kTriggers; ++i) {
            const float phase = static_cast<float>(i) * 0.37f;
            const float ring = 2.0f + static_cast<float>(i % 20);
            triggers[i]->SetPosition(glm::vec3(std::cos(t + phase) * ring, 0.8f + static_cast<float>(i % 3),
                                               std::sin(t + phase) * ring));
        }
    }

    void Step() {
        ++step;
        // Every 150 steps of 0.02 s, or 3 simulated seconds.
        if (step % kRelaunchSteps == 0) {
            Relaunch();
        }
        // Before the physics step, so that the step sees this step's positions.
        MoveTriggers();
        engine.physics().Step(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena;
    // One simulated second of warm-up, left out of the timing.
    for (int i = 0; i < 50; ++i) {
        arena.Step();
    }
    size_t overlaps = 0;
    // The world's costs accumulate, so the warm-up's share is subtracted afterwards.
    const sf::PhysicsStepCost before = arena.engine.physics().stepCost();
    for (auto _ : state) {
        arena.Step();
        overlaps += arena.engine.physics().overlapCount();
    }
    const sf::PhysicsStepCost sum = arena.engine.physics().stepCost() - before;
    const double steps = static_cast<double>(state.iterations());
    state.counters["overlaps_per_step"] = benchmark::Counter(static_cast<double>(overlaps) / steps);
    state.counters["bullet_ms"] = benchmark::Counter(sum.simulation * 1000.0 / steps);
    state.counters["engine_ms"] = benchmark::Counter(sum.engine() * 1000.0 / steps);
    state.counters["hooks_ms"] = benchmark::Counter(sum.hooks * 1000.0 / steps);
    state.counters["engine_per_bullet"] =
        benchmark::Counter(sum.simulation > 0.0 ? sum.engine() / sum.simulation : 0.0);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace
