#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

namespace sf {

class Component;
class RoutineScheduler;
class SceneObject;

// Drives the component hooks documented in Component.h: activation batches, pending starts, the
// ordered list of components that receive tick hooks, and deferred destruction.
class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // While a batch is open, activations are collected; closing the outermost batch runs them all,
    // ordered by execution order then creation order (creation and enable hooks of each in turn).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Drops a batch's collected activations without running them (a rejected scene file).
    void AbandonBatch();

    // `root` became active in hierarchy: activate every component of its active subtree.
    void Activate(SceneObject& root);
    // `root` stopped being active in hierarchy: disable every live component of its subtree and end
    // their routines.
    void Deactivate(SceneObject& root);
    // A component was attached to an object that is active in hierarchy.
    void ComponentAdded(Component& component);
    void SetEnabled(Component& component, bool enabled);

    // Tick steps.
    void RunStarts();
    void CallPhysicsStep();
    void CallFrame();
    void CallLateFrame();

    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    // Tick step 10: deferred destructions, including those requested by destroy hooks.
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

private:
    struct HookEntry {
        int order;
        uint64_t sequence;
        Component* component;
    };
    static bool HookBefore(const HookEntry& a, const HookEntry& b);
    // The components that receive one tick hook, by execution order then creation order; a
    // component whose type leaves that hook empty is not in its list.
    struct HookList {
        std::vector<HookEntry> entries;
        bool hasHoles = false;
    };
    template <class Call>
    void CallHooks(HookList& list, Call call, const char* where);
    // Calls `visit` with each list of the hooks among `hooks` (TickHookBits).
    template <class Visit>
    void ForEachHookList(uint8_t hooks, Visit visit);
    void RunActivations(std::vector<Ref<Component>>& list);
    void TryEnable(Component& component);
    void Disable(Component& component, bool endRoutines);
    void AddHook(Component& component);
    void RemoveHook(Component& component);
    void MergePendingHooks();
    void CollectActive(SceneObject& object, std::vector<Ref<Component>>& out);
    void RunDestroyHooks(SceneObject& object);

    RoutineScheduler& routines_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batched_;
    std::vector<Ref<Component>> pendingStarts_;
    HookList physicsStepHooks_;
    HookList frameHooks_;
    HookList lateFrameHooks_;
    std::vector<HookEntry> hooksToAdd_;
    bool iteratingHooks_ = false;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace sf
