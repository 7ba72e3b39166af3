#include "platform/engine/Engine.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/base/EngineModule.h"
#include "platform/base/Errors.h"
#include "platform/scene/Component.h"

namespace sf {
namespace {

Engine* gCurrent = nullptr;

// Fixed steps one tick may take; beyond that the simulation falls behind instead of spiralling.
constexpr int kMaxFixedStepsPerTick = 8;
// The accumulator is double; a step is due when at most this much of it is missing.
constexpr double kStepTolerance = 1e-6;

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      scenes_(std::make_unique<SceneManager>(routines_)),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<Input>()),
      random_(config_.randomSeed),
      settings_(std::make_unique<SettingsStore>(config_.settingsFile)),
      services_(std::make_unique<Services>(config_.dataFolder)) {
    if (gCurrent != nullptr) {
        throw std::logic_error("only one Engine may exist at a time");
    }
    gCurrent = this;
    InstallModules(true);
    scenes_->SetDeterministicLoads(config_.deterministicLoads);
}

Engine::~Engine() {
    Shutdown();
    scenes_->UnloadAll();
    // Destroy hooks of the unloaded scenes may still have changed settings.
    settings_->Flush();
    scenes_.reset();
    InstallModules(false);
    gCurrent = nullptr;
}

void Engine::InstallModules(bool install) {
    EngineModule<Time>::Install(install ? &time_ : nullptr);
    EngineModule<RoutineScheduler>::Install(install ? &routines_ : nullptr);
    EngineModule<SceneManager>::Install(install ? scenes_.get() : nullptr);
    EngineModule<TweenManager>::Install(install ? tweens_.get() : nullptr);
    EngineModule<PhysicsWorld>::Install(install ? physics_.get() : nullptr);
    EngineModule<Input>::Install(install ? input_.get() : nullptr);
    EngineModule<Random>::Install(install ? &random_ : nullptr);
    EngineModule<SeedSource>::Install(install ? &clockSeeds_ : nullptr);
    EngineModule<SettingsStore>::Install(install ? settings_.get() : nullptr);
    EngineModule<Screen>::Install(install ? &screen_ : nullptr);
    EngineModule<Services>::Install(install ? services_.get() : nullptr);
}

Engine& Component::engine() const {
    return Engine::Current();
}

Engine& Engine::Current() {
    if (gCurrent == nullptr) {
        throw std::logic_error("no Engine exists");
    }
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::Tick(float unscaledSeconds) {
    ++tick_;
    if (tickObserver_)
        tickObserver_(unscaledSeconds);
    time_.BeginFrame(unscaledSeconds);
    routines_.BeginTick(tick_);
    Lifecycle& lifecycle = scenes_->lifecycle();

    // Each step is guarded on its own: an exception that escapes one (a broken scene file, a
    // physics shape Bullet refuses, a failing touch source) is logged and the rest of the tick runs.
    CallGuarded("scene loads", [&] { scenes_->ProcessPending(tick_); });
    lifecycle.RunStarts();

    fixedAccumulator_ += static_cast<double>(time_.deltaTime());
    const double step = static_cast<double>(time_.fixedDeltaTime());
    int steps = 0;
    while (step > 0.0 && fixedAccumulator_ + kStepTolerance >= step && steps < kMaxFixedStepsPerTick) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.SetInFixedStep(true);
        lifecycle.CallPhysicsStep();
        CallGuarded("physics step", [&] { physics_->Step(time_.fixedDeltaTime()); });
        time_.SetInFixedStep(false);
    }
    if (steps == kMaxFixedStepsPerTick && fixedAccumulator_ > step) {
        fixedAccumulator_ = 0.0;
    }

    CallGuarded("input update", [&] { input_->Update(time_.unscaledTime()); });
    lifecycle.CallFrame();
    CallGuarded("routines", [&] { routines_.Update(time_.deltaTime(), tick_); });
    CallGuarded("tween update", [&] { tweens_->Update(time_.deltaTime()); });
    lifecycle.CallLateFrame();
    if (render_) {
        CallGuarded("renderer", [&] { render_(*this); });
    }
    lifecycle.ProcessDestroys();
    if (settings_->dirty()) {
        CallGuarded("settings flush", [&] { settings_->Flush(); });
    }
}

void Engine::TickFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        Tick(frameSeconds);
    }
}

void Engine::TickSeconds(float seconds, float frameSeconds) {
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / frameSeconds - 1e-6));
    TickFrames(frames, frameSeconds);
}

void Engine::NotifyAppPause(bool paused) {
    if (appPauseObserver_)
        appPauseObserver_(paused);
    for (Scene* scene : scenes_->AllScenes()) {
        for (SceneObject* root : scene->rootObjects()) {
            // Refs: a pause hook may destroy other components at once.
            std::vector<Ref<Component>> components;
            for (Component* c : root->GetComponentsInChildren<Component>(false)) {
                components.emplace_back(c);
            }
            for (const Ref<Component>& ref : components) {
                Component* c = ref.Get();
                if (c != nullptr && c->isActiveAndEnabled()) {
                    CallGuarded("app-pause hook", [&] { c->OnAppPause(paused); });
                }
            }
        }
    }
    if (paused) {
        settings_->Flush();
    }
}

void Engine::Shutdown() {
    // Every call flushes: changes made after an earlier Shutdown must not be lost either.
    shutDown_ = true;
    settings_->Flush();
}

}  // namespace sf
