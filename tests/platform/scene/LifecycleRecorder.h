#pragma once
// A component that writes every hook call as "label.hook" into a shared journal, for lifecycle-order
// tests. Three types differ only in execution order: early (-10), default (0), late (10).

#include <string>
#include <vector>

#include "platform/base/Routine.h"
#include "platform/scene/Component.h"

namespace sf::test {

class LifecycleRecorder : public Component {
    SF_COMPONENT(LifecycleRecorder, Component)

    // Where entries go; nullptr records nothing. Owned by the test.
    static std::vector<std::string>* journal;
    // Label of the next recorder made (so that its creation hook, run inside AddComponent, has it).
    static std::string nextLabel;

    LifecycleRecorder() : label(nextLabel) {}

    std::string label;
    bool recordFrames = true;
    bool recordPhysics = false;

    void Note(const std::string& what) const {
        if (journal != nullptr) {
            journal->push_back(label + "." + what);
        }
    }
    // Notes "label.routine" once per tick until stopped.
    Routine Pulse();

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override {
        if (recordPhysics)
            Note("physics");
    }
    void OnFrame() override {
        if (recordFrames)
            Note("frame");
    }
    void OnLateFrame() override {
        if (recordFrames)
            Note("late");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class EarlyRecorder : public LifecycleRecorder {
    SF_COMPONENT(EarlyRecorder, LifecycleRecorder)
};

class LateRecorder : public LifecycleRecorder {
    SF_COMPONENT(LateRecorder, LifecycleRecorder)
};

}  // namespace sf::test
