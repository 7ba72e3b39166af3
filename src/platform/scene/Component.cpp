/*
 * Forwards a component's calls to the systems that do the work: enabling goes to the scene
 * manager's lifecycle, routines and delayed calls to the RoutineScheduler module. Named operations
 * are looked up in the component's type description and called directly.
 */
#include "platform/scene/Component.h"

#include <stdexcept>

#include "platform/base/EngineModule.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace sf {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

// Needs an owner, unlike SetEnabled, which checks for one.
Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    // Without an owner there is no scene to reach, so only the flag is stored and no hook runs
    // from here.
    if (owner_ == nullptr) {
        enabled_ = enabled;
        return;
    }
    owner_->scene().manager().lifecycle().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return EngineModule<RoutineScheduler>::Get().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    EngineModule<RoutineScheduler>::Get().Stop(handle);
    // Clears the caller's handle, so it no longer refers to the stopped routine.
    handle = {};
}

void Component::StopAllRoutines() {
    EngineModule<RoutineScheduler>::Get().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
    EngineModule<RoutineScheduler>::Get().Invoke(*this, std::string(operation), seconds);
}

void Component::CancelInvoke(std::string_view operation) {
    EngineModule<RoutineScheduler>::Get().CancelInvoke(*this, operation);
}

void Component::CancelInvoke() {
    EngineModule<RoutineScheduler>::Get().CancelInvoke(*this, {});
}

bool Component::IsInvoking(std::string_view operation) const {
    return EngineModule<RoutineScheduler>::Get().IsInvoking(*this, operation);
}

void Component::CallOperation(std::string_view operation, const OperationArg& arg) {
    // GetType is virtual, so the lookup starts from the most derived type that overrides it.
    const OperationInfo* info = GetType().FindOperation(operation);
    if (info == nullptr) {
        throw std::invalid_argument(GetType().name + " has no operation '" + std::string(operation) + "'");
    }
    info->invoke(*this, arg);
}

}  // namespace sf
