#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Random.h"
#include "platform/base/SeedSource.h"
#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/TweenManager.h"

namespace sf {

struct EngineConfig {
    // Settings file location; empty keeps settings in memory only (tests).
    std::filesystem::path settingsFile;
    // Per-user data folder for events.jsonl; empty keeps the service journal in memory (tests).
    std::filesystem::path dataFolder;
    uint32_t randomSeed = 5489u;
    // Scene loads complete exactly one tick after their request (headless, tests).
    bool deterministicLoads = true;
};

// The engine: owns the world (scenes, lifecycle, physics, tweens, routines, input, settings, screen
// size, platform services) and advances it one tick at a time. One engine exists at a time;
// Engine::Current() reaches it from game code, EngineModule<T>::Get() reaches one module of it from
// the engine's own folders below this one.
//
// The tick, in this order:
//   1. finish scene loads and unloads that are due
//   2. pending start hooks
//   3. for each fixed step due (accumulated scaled time, Time::fixedDeltaTime): physics-step hooks,
//      the physics step, overlap events
//   4. input
//   5. frame hooks
//   6. routines and delayed calls that are due
//   7. tweens, in creation order
//   8. late-frame hooks
//   9. debug draw and rendering (when a renderer is attached)
//  10. end of frame: deferred destruction, settings flush when changed
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Advances one frame of `unscaledSeconds` real time.
    void Tick(float unscaledSeconds);
    // Ticks `count` frames of `frameSeconds` each (headless driver).
    void TickFrames(int count, float frameSeconds = kHeadlessFrameTime);
    // Ticks until `seconds` of unscaled time passed.
    void TickSeconds(float seconds, float frameSeconds = kHeadlessFrameTime);
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    Random& random() { return random_; }
    // The seed the shared generator started from (EngineConfig::randomSeed): for generators of
    // their own that must repeat with the run.
    uint32_t randomSeed() const { return config_.randomSeed; }
    // Seeds the game would otherwise take from the clock (the roulette's shuffle).
    SeedSource& clockSeeds() { return clockSeeds_; }
    SettingsStore& settings() { return *settings_; }
    Screen& screen() { return screen_; }
    Services& services() { return *services_; }
    // Ticks begun so far: inside a tick, its number (the first tick is 1).
    uint64_t tickCount() const { return tick_; }

    // A recorder's way in: called at the start of every Tick, once tickCount() counts it and before
    // anything of it runs, with its unscaled frame time; and by NotifyAppPause before any hook.
    void SetTickObserver(std::function<void(float unscaledSeconds)> observer) {
        tickObserver_ = std::move(observer);
    }
    void SetAppPauseObserver(std::function<void(bool paused)> observer) {
        appPauseObserver_ = std::move(observer);
    }

    // Step 9: called once per tick after the late-frame hooks (the window host's renderer).
    void SetRenderer(std::function<void(Engine&)> render) { render_ = std::move(render); }
    // Calls every live component's OnAppPause and flushes the settings when pausing.
    void NotifyAppPause(bool paused);
    // Flushes the settings store (quit).
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    // Makes the modules reachable through EngineModule<T> (install) or removes them.
    void InstallModules(bool install);

    EngineConfig config_;
    Time time_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    Random random_;
    SeedSource clockSeeds_;
    std::unique_ptr<SettingsStore> settings_;
    Screen screen_;
    std::unique_ptr<Services> services_;
    std::function<void(Engine&)> render_;
    std::function<void(float)> tickObserver_;
    std::function<void(bool)> appPauseObserver_;
    double fixedAccumulator_ = 0.0;
    uint64_t tick_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace sf
