#pragma once
// Components and their lifecycle.
//
// Hooks, in the order the engine calls them (see Engine::Tick for the whole tick):
//   OnCreate       once, the first time the component's object is active in hierarchy (scene load,
//                  clone, activation, or at once when added to an active object). Within one
//                  activation batch (a scene load, a clone) every OnCreate runs before any OnStart,
//                  ordered by the type's execution order, then by creation order.
//   OnEnable       after OnCreate, and each time the component becomes enabled and active again.
//   OnStart        once, at tick step 2 of the first tick after the component became enabled and
//                  active; always before its first OnPhysicsStep or OnFrame. Never for a component
//                  whose destruction (or its object's) is already pending.
//   OnPhysicsStep  each fixed step (tick step 3), while enabled and active.
//   OnFrame        each tick (step 5), while enabled and active.
//   OnLateFrame    each tick (step 8), while enabled and active.
//   OnDisable      when the component or its object stops being enabled and active, and before
//                  OnDestroy if it was enabled.
//   OnDestroy      when a destruction takes effect (end of frame, or at once for DestroyImmediate);
//                  only for components whose OnCreate ran. Children's hooks run before the parent's.
// Overlap, app-pause and debug-draw hooks come from the physics world, the host and the renderer.
// An exception escaping any hook ends that hook; the engine logs it as an error and play goes on.

#include <cstdint>
#include <string_view>

#include "platform/base/Routine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilder.h"

namespace sf {

class Collider;
class DebugDraw;
class Engine;
class SceneObject;
class Transform;
class Lifecycle;

class Component : public Object {
public:
    using Base = Component;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    // The running engine, for game code (platform/engine/Engine.h; defined there). The engine's
    // own folders below it use EngineModule<T> instead.
    Engine& engine() const;

    // Own flag; hooks also need the object active in hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, active in hierarchy and its OnEnable has run.
    bool isActiveAndEnabled() const { return live_; }

    // First component of this component's object that is a T (classes and interfaces alike).
    template <class T>
    T* GetComponent() const;

    // Starts a timed routine owned by this component: it runs at once up to its first co_await and
    // ends with the component's destruction or its object's deactivation. A disabled component's
    // routines keep running. On an object that is not active in hierarchy nothing starts: the
    // refusal is logged as an error and the handle is null.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the registered operation `operation` after `seconds` of scaled time, unless this component
    // is destroyed first. Throws std::invalid_argument for an operation the type does not register.
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    // Calls a registered operation at once.
    void CallOperation(std::string_view operation, const OperationArg& arg = {});

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnOverlapBegin(Collider& /*other*/) {}
    virtual void OnOverlapEnd(Collider& /*other*/) {}
    // The overlap hooks the physics world calls. `own` is the receiver's collider the event is for (on
    // this object, or on a descendant whose body is this object's); `other` is the collider it met. A
    // body with several colliders hears each one's events, and a receiver that cares which of them
    // it was overrides these; by default they call the one-argument hooks above.
    virtual void OnColliderOverlapBegin(Collider& /*own*/, Collider& other) { OnOverlapBegin(other); }
    virtual void OnColliderOverlapEnd(Collider& /*own*/, Collider& other) { OnOverlapEnd(other); }
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDebugDraw(DebugDraw& /*draw*/) {}

    // Lifecycle state, for the engine and tests.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    uint64_t creationSequence() const { return sequence_; }

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool inHookList_ = false;
    bool receivesTickHooks_ = true;
    int order_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace sf

#include "platform/scene/SceneObject.h"

namespace sf {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace sf
