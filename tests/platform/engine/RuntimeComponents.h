/*
 * Test components that make the engine's calls visible. Probe counts and can run a callback from
 * inside a tick, Thrower fails in one chosen hook, and Witness appends the hooks it receives to a
 * list owned by the test. The pointers to such lists may stay null, which turns the noting off; a
 * list that is set must outlive the hooks that write to it.
 */
#pragma once
// Small components for the runtime tests: a probe that counts hooks and exposes operations, and one
// that throws from a chosen hook.

#include <string>
#include <vector>

#include <functional>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"

namespace sf::test {

enum class Hook { Create, Enable, Start, PhysicsStep, Frame, LateFrame, Disable, Destroy };

class Probe : public Component {
    SF_COMPONENT(Probe, Component)

    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    int physicsSteps = 0;
    float physicsDelta = 0.0f;
    int pings = 0;
    // Runs from the frame hook (a routine or delayed call started from inside a tick).
    std::function<void(Probe&)> onFrame;

    // Entries join label and event, such as "probe.ping"; a different label tells several probes
    // apart in one journal.
    void Note(const std::string& what) {
        if (journal != nullptr)
            journal->push_back(label + "." + what);
    }
    void Ping() {
        ++pings;
        Note("ping");
    }
    void Fail() { throw std::runtime_error("delayed call failed"); }

    void OnPhysicsStep() override {
        ++physicsSteps;
        // Read inside the step, so it holds the delta that physics code sees.
        physicsDelta = engine().time().deltaTime();
    }
    void OnFrame() override {
        if (onFrame) {
            // Moved out and cleared first, so the callback runs once and may set a new onFrame
            // without destroying the function being executed. The explicit null is needed because
            // a moved-from std::function has no specified content.
            auto call = std::move(onFrame);
            onFrame = nullptr;
            call(*this);
        }
    }
};

class Thrower : public Component {
    SF_COMPONENT(Thrower, Component)

    Hook hook = Hook::Frame;

    // Each hook passes its own value, so only the one chosen in the field throws.
    void Check(Hook h) const {
        if (h == hook)
            throw std::runtime_error("boom");
    }
    void OnCreate() override { Check(Hook::Create); }
    void OnEnable() override { Check(Hook::Enable); }
    void OnStart() override { Check(Hook::Start); }
    void OnPhysicsStep() override { Check(Hook::PhysicsStep); }
    void OnFrame() override { Check(Hook::Frame); }
    void OnLateFrame() override { Check(Hook::LateFrame); }
    void OnDisable() override { Check(Hook::Disable); }
    void OnDestroy() override { Check(Hook::Destroy); }
};

// Notes each hook it receives as "witness.<hook>".
class Witness : public Component {
    SF_COMPONENT(Witness, Component)

    std::vector<Hook>* seen = nullptr;

    void Saw(Hook h) const {
        if (seen != nullptr)
            seen->push_back(h);
    }
    void OnCreate() override { Saw(Hook::Create); }
    void OnEnable() override { Saw(Hook::Enable); }
    void OnStart() override { Saw(Hook::Start); }
    void OnPhysicsStep() override { Saw(Hook::PhysicsStep); }
    void OnFrame() override { Saw(Hook::Frame); }
    void OnLateFrame() override { Saw(Hook::LateFrame); }
    void OnDisable() override { Saw(Hook::Disable); }
    void OnDestroy() override { Saw(Hook::Destroy); }
};

}  // namespace sf::test
