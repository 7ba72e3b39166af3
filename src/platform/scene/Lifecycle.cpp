/*
 * Decides when component hooks run and in what order. Activations are gathered from a subtree,
 * sorted and run through creation and enable hooks; a component enabled for the first time waits
 * in pendingStarts_ until RunStarts puts it in the lists that CallHooks walks, while one already
 * started returns to them at once. RequestDestroy queues destructions, and ProcessDestroys carries
 * them out through DestroyNow. Hooks may disable, reparent or destroy things, so state flags are
 * set before a hook is called and Refs are checked after it.
 */
#include "platform/scene/Lifecycle.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/scene/Component.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

// Empty Refs sort last, so the order stays consistent when some components have died. Otherwise
// the lower executionOrder goes first, and ties go to the one made earlier: order 0, sequence 9
// comes before order 5, sequence 2, but after order 0, sequence 4.
bool ByOrder(const Ref<Component>& a, const Ref<Component>& b) {
    const Component* ca = a.Get();
    const Component* cb = b.Get();
    if (ca == nullptr || cb == nullptr) {
        return ca != nullptr && cb == nullptr;
    }
    const int oa = ca->GetType().executionOrder;
    const int ob = cb->GetType().executionOrder;
    return oa != ob ? oa < ob : ca->creationSequence() < cb->creationSequence();
}

// Maximum rounds of destroy-hooks-requesting-destroys handled in one end of frame.
constexpr int kMaxDestroyRounds = 64;

// A component whose destruction (or its object's, or an ancestor's) is pending never starts: it goes
// at the end of this frame, before it could take part in play.
bool DestructionPending(const Component& component) {
    if (component.destroyPending()) {
        return true;
    }
    for (const SceneObject* o = &component.sceneObject(); o != nullptr; o = o->parent()) {
        if (o->destroyPending()) {
            return true;
        }
    }
    return false;
}

void LogHookError(const char* what, const char* hook, ObjectId id, const Component& component) {
    std::string message = std::string(what) + " (in " + hook;
    if (ObjectRegistry::IsCurrent(id)) {
        message += " of " + component.GetType().name + " on '" + component.sceneObject().name() + "'";
    }
    DebugLog::LogError(message + ")");
}

// Runs one hook of `component`, logging an escaping exception with the hook, the type and the object.
// A hook may destroy its own component, so the names are read only if it is still alive.
template <class F>
void GuardHook(const char* hook, Component& component, F&& call) {
    const ObjectId id = component.id();
    try {
        call();
    } catch (const std::exception& e) {
        LogHookError(e.what(), hook, id, component);
    } catch (...) {
        LogHookError("unknown exception", hook, id, component);
    }
}

// A Transform lives and dies with its object.
bool RefuseTransform(const Component& component) {
    if (&component != static_cast<const Component*>(&component.sceneObject().transform())) {
        return false;
    }
    DebugLog::LogError("cannot destroy the Transform of '" + component.sceneObject().name() +
                       "'; destroy the object instead");
    return true;
}

// Refs to the objects of a child or component list: hooks may add, remove or reparent while the
// engine walks it.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<Ref<T>> refs;
    refs.reserve(items.size());
    for (const auto& item : items) {
        refs.emplace_back(item.get());
    }
    return refs;
}

}  // namespace

void Lifecycle::EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) {
        // Moved out before running: the depth is already 0, so activations caused by these hooks
        // run at once or join a batch the hook opens, and neither touches the list being walked.
        std::vector<Ref<Component>> list = std::move(batched_);
        batched_.clear();
        RunActivations(list);
    }
}

void Lifecycle::AbandonBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) {
        batched_.clear();
    }
}

void Lifecycle::CollectActive(SceneObject& object, std::vector<Ref<Component>>& out) {
    // Only each object's own flag is tested on the way down, so the caller must know that
    // everything above `object` is active.
    if (!object.activeSelf()) {
        return;
    }
    for (const auto& component : object.components_) {
        if (component->receivesTickHooks_) {
            out.emplace_back(component.get());
        }
    }
    for (const auto& child : object.children_) {
        CollectActive(*child, out);
    }
}

void Lifecycle::Activate(SceneObject& root) {
    std::vector<Ref<Component>> list;
    CollectActive(root, list);
    if (batchDepth_ > 0) {
        batched_.insert(batched_.end(), list.begin(), list.end());
        return;
    }
    RunActivations(list);
}

void Lifecycle::ComponentAdded(Component& component) {
    if (!component.receivesTickHooks_) {
        return;
    }
    if (batchDepth_ > 0) {
        batched_.emplace_back(&component);
        return;
    }
    std::vector<Ref<Component>> list{Ref<Component>(&component)};
    RunActivations(list);
}

void Lifecycle::RunActivations(std::vector<Ref<Component>>& list) {
    std::stable_sort(list.begin(), list.end(), ByOrder);
    for (const Ref<Component>& ref : list) {
        Component* component = ref.Get();
        // Hooks run earlier in this list, or code run while the batch was open, may have destroyed
        // the component or deactivated its object since it was collected.
        if (component == nullptr || component->destroyed_ || !component->sceneObject().activeInHierarchy()) {
            continue;
        }
        if (!component->created_) {
            // Set first, so that an activation from inside OnCreate cannot run the hook twice.
            // OnCreate runs even while enabled_ is false; only TryEnable waits for that.
            component->created_ = true;
            GuardHook("creation hook", *component, [&] { component->OnCreate(); });
            if (!ref) {
                continue;
            }
        }
        TryEnable(*component);
    }
}

void Lifecycle::TryEnable(Component& component) {
    if (component.live_ || !component.enabled_ || component.destroyed_ || !component.created_ ||
        !component.sceneObject().activeInHierarchy()) {
        return;
    }
    // Set before the hook so that OnEnable can disable its own component: Disable then finds it
    // live and runs OnDisable, and the check below keeps it out of the start queue.
    component.live_ = true;
    Ref<Component> ref(&component);
    GuardHook("enable hook", component, [&] { component.OnEnable(); });
    if (!ref || !component.live_) {
        return;
    }
    if (!component.started_) {
        // A component can be queued twice, as when it is disabled and enabled again before its
        // first start; RunStarts skips the second entry because started_ is set by then.
        pendingStarts_.push_back(ref);
    } else {
        AddHook(component);
    }
}

void Lifecycle::Disable(Component& component, bool endRoutines) {
    // Comes before the live_ test because SetEnabled(false) leaves routines running: a component
    // disabled that way is no longer live, yet must lose them when its object is deactivated or
    // destroyed.
    if (endRoutines) {
        routines_.StopAll(component);
    }
    if (!component.live_) {
        return;
    }
    // The flag and the lists are settled before the hook, so if OnDisable enables the component
    // again, TryEnable can register it afresh and nothing afterwards undoes that.
    component.live_ = false;
    RemoveHook(component);
    GuardHook("disable hook", component, [&] { component.OnDisable(); });
}

void Lifecycle::Deactivate(SceneObject& root) {
    const Ref<SceneObject> self(root);
    for (const Ref<Component>& ref : Snapshot(root.components_)) {
        if (Component* component = ref.Get()) {
            Disable(*component, true);
        }
    }
    // A disable hook may have destroyed the object at once.
    if (!self) {
        return;
    }
    // Objects below an inactive child were not active, so they have nothing to disable.
    for (const Ref<SceneObject>& ref : Snapshot(root.children_)) {
        SceneObject* child = ref.Get();
        if (child != nullptr && child->parent() == &root && child->activeSelf()) {
            Deactivate(*child);
        }
    }
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    if (enabled) {
        if (!component.created_) {
            // Never active yet: its creation hook comes with its object's activation.
            return;
        }
        TryEnable(component);
    } else {
        Disable(component, false);
    }
}

bool Lifecycle::HookBefore(const HookEntry& a, const HookEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

template <class Visit>
void Lifecycle::ForEachHookList(uint8_t hooks, Visit visit) {
    if ((hooks & kPhysicsStepHook) != 0) {
        visit(physicsStepHooks_);
    }
    if ((hooks & kFrameHook) != 0) {
        visit(frameHooks_);
    }
    if ((hooks & kLateFrameHook) != 0) {
        visit(lateFrameHooks_);
    }
}

void Lifecycle::AddHook(Component& component) {
    if (component.inHookList_ || !component.receivesTickHooks_) {
        return;
    }
    component.inHookList_ = true;
    const HookEntry entry{component.GetType().executionOrder, component.sequence_, &component};
    // CallHooks walks by index, so inserting now would shift entries under it. The entry waits for
    // MergePendingHooks and takes part from the next pass on.
    if (iteratingHooks_) {
        hooksToAdd_.push_back(entry);
        return;
    }
    ForEachHookList(component.GetType().tickHooks, [&](HookList& list) {
        list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), entry, HookBefore),
                            entry);
    });
}

void Lifecycle::RemoveHook(Component& component) {
    if (!component.inHookList_) {
        return;
    }
    component.inHookList_ = false;
    const HookEntry key{component.GetType().executionOrder, component.sequence_, nullptr};
    ForEachHookList(component.GetType().tickHooks, [&](HookList& list) {
        auto [first, last] = std::equal_range(list.entries.begin(), list.entries.end(), key, HookBefore);
        for (auto it = first; it != last; ++it) {
            // The range can hold several entries with this key, as when a component was removed,
            // leaving a hole, and added again before the holes were swept. Only the one still
            // pointing at it is cleared. The return leaves just the lambda, so the other lists are
            // visited too.
            if (it->component == &component) {
                it->component = nullptr;
                list.hasHoles = true;
                return;
            }
        }
    });
    for (HookEntry& pending : hooksToAdd_) {
        if (pending.component == &component) {
            pending.component = nullptr;
        }
    }
}

void Lifecycle::MergePendingHooks() {
    ForEachHookList(kAllTickHooks, [](HookList& list) {
        if (list.hasHoles) {
            list.entries.erase(std::remove_if(list.entries.begin(), list.entries.end(),
                                              [](const HookEntry& e) { return e.component == nullptr; }),
                               list.entries.end());
            list.hasHoles = false;
        }
    });
    if (!hooksToAdd_.empty()) {
        std::vector<HookEntry> adds = std::move(hooksToAdd_);
        hooksToAdd_.clear();
        for (const HookEntry& entry : adds) {
            if (entry.component != nullptr) {
                // AddHook returns early while this flag is set, and would queue the entry again
                // while iteratingHooks_ is true, so CallHooks merges only outside its walk.
                entry.component->inHookList_ = false;
                AddHook(*entry.component);
            }
        }
    }
}

template <class Call>
void Lifecycle::CallHooks(HookList& list, Call call, const char* where) {
    MergePendingHooks();
    iteratingHooks_ = true;
    // AddHook and RemoveHook neither insert nor erase during the walk, so the count and the
    // indices hold. If the hook of entry 0 destroys the component of entry 2 at once, RemoveHook
    // nulls entry 2 and the loop passes over it.
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = list.entries[i].component) {
            GuardHook(where, *component, [&] { call(*component); });
        }
    }
    iteratingHooks_ = false;
    MergePendingHooks();
}

void Lifecycle::RunStarts() {
    std::vector<Ref<Component>> starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    std::stable_sort(starts.begin(), starts.end(), ByOrder);
    for (const Ref<Component>& ref : starts) {
        Component* component = ref.Get();
        // An entry dropped for not being live is not lost: started_ is still false, so enabling
        // the component again queues it anew.
        if (component == nullptr || !component->live_ || component->started_ ||
            DestructionPending(*component)) {
            continue;
        }
        component->started_ = true;
        // Registered before the hook, so that an OnStart which disables or destroys its own
        // component also takes it out of the lists.
        AddHook(*component);
        GuardHook("start hook", *component, [&] { component->OnStart(); });
    }
}

void Lifecycle::CallPhysicsStep() {
    CallHooks(
        physicsStepHooks_, [](Component& c) { c.OnPhysicsStep(); }, "physics-step hook");
}

void Lifecycle::CallFrame() {
    CallHooks(
        frameHooks_, [](Component& c) { c.OnFrame(); }, "frame hook");
}

void Lifecycle::CallLateFrame() {
    CallHooks(
        lateFrameHooks_, [](Component& c) { c.OnLateFrame(); }, "late-frame hook");
}

void Lifecycle::RequestDestroy(SceneObject& object) {
    if (object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (RefuseTransform(component) || component.destroyPending_) {
        return;
    }
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void Lifecycle::ProcessDestroys() {
    for (int round = 0;
         round < kMaxDestroyRounds && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Components go before objects, so one requested together with its object is destroyed
        // first. An object requested by a component's hook is still taken in this round, while a
        // component requested there waits for the next. Requests left after the last round stay
        // queued for the next call.
        std::vector<Ref<Component>> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyNow(*c);
            }
        }
        std::vector<Ref<SceneObject>> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
}

// Works depth first and leaves the deletion to DestroyNow. For A with child B, the components of B
// get their disable and destroy hooks before those of A are even disabled.
void Lifecycle::RunDestroyHooks(SceneObject& object) {
    const Ref<SceneObject> self(object);
    for (const Ref<SceneObject>& ref : Snapshot(object.children_)) {
        if (SceneObject* child = ref.Get()) {
            RunDestroyHooks(*child);
        }
    }
    // A child's hook may have destroyed this object at once.
    if (!self) {
        return;
    }
    const std::vector<Ref<Component>> components = Snapshot(object.components_);
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            Disable(*component, true);
        }
    }
    // A separate pass, so that Disable has been run over the whole snapshot before the first
    // destroy hook.
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component == nullptr) {
            continue;
        }
        if (component->created_ && !component->destroyed_) {
            component->destroyed_ = true;
            GuardHook("destroy hook", *component, [&] { component->OnDestroy(); });
        }
        if (ref) {
            component->destroyed_ = true;
            routines_.StopAll(*component);
        }
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    Ref<SceneObject> ref(&object);
    // Set for an immediate destruction too, so that a RequestDestroy from one of the hooks does
    // not queue the object again.
    object.destroyPending_ = true;
    RunDestroyHooks(object);
    if (!ref) {
        return;
    }
    object.DetachAndDelete();
}

void Lifecycle::DestroyNow(Component& component) {
    if (!component.IsAlive() || RefuseTransform(component)) {
        return;
    }
    Ref<Component> ref(&component);
    Disable(component, true);
    if (!ref) {
        return;
    }
    if (component.created_ && !component.destroyed_) {
        // Set before the hook, so that a nested DestroyNow from OnDestroy does not call it a
        // second time; the nested call removes the component, and the Ref test below ends this
        // one.
        component.destroyed_ = true;
        GuardHook("destroy hook", component, [&] { component.OnDestroy(); });
    }
    if (!ref) {
        return;
    }
    component.destroyed_ = true;
    // OnDestroy may have started new routines after Disable stopped the earlier ones.
    routines_.StopAll(component);
    component.sceneObject().RemoveComponent(component);
}

}  // namespace sf
