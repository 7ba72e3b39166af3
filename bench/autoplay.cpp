// A whole level played by the autoplay bot through the menu, the loader and the HUD, headless and
// without rendering, from start-up to the stars screen's Continue. Reported: simulated seconds per
// wall-clock second on one core ("sim_per_wall"), and the physics steps' split between the engine
// and Bullet's own simulation ("physics_engine_per_bullet", milliseconds per level in
// "physics_engine_ms" and "physics_bullet_ms"). Goal: at least 1000 simulated seconds per second.
// "bullet_ceiling" is the most sim_per_wall could be if everything but Bullet's own simulation cost
// nothing: simulated seconds per second spent inside Bullet's step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BotRun.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsStepCost.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

struct LevelRun {
    double simulated = 0.0;
    sf::PhysicsStepCost physics;
};

LevelRun PlayLevel(const std::string& level, const std::filesystem::path& data) {
    auto engine = bench::StartBotRun(data, level);
    // The bot quits the engine after its level; the cap only guards against a stuck run.
    for (int frame = 0; frame < 60 * 600 && !engine->quitRequested(); ++frame)
        engine->Tick(sf::Engine::kHeadlessFrameTime);
    const LevelRun run{engine->time().time(), engine->physics().stepCost()};
    engine->Shutdown();
    return run;
}

void BM_AutoplayLevel(benchmark::State& state) {
    sf::DebugLog::ClearSinks();
    const std::string level = std::to_string(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "sawfly-bench-autoplay";
    double simulated = 0.0;
    double wall = 0.0;
    sf::PhysicsStepCost physics;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const LevelRun run = PlayLevel(level, data);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += run.simulated;
        physics += run.physics;
    }
    std::filesystem::remove_all(data);
    state.counters["sim_seconds"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["sim_per_wall"] = benchmark::Counter(wall > 0.0 ? simulated / wall : 0.0);
    const double runs = static_cast<double>(state.iterations());
    state.counters["physics_engine_ms"] = benchmark::Counter(physics.engine() * 1000.0 / runs);
    state.counters["physics_bullet_ms"] = benchmark::Counter(physics.simulation * 1000.0 / runs);
    state.counters["bullet_ceiling"] =
        benchmark::Counter(physics.simulation > 0.0 ? simulated / physics.simulation : 0.0);
    state.counters["physics_engine_per_bullet"] =
        benchmark::Counter(physics.simulation > 0.0 ? physics.engine() / physics.simulation : 0.0);
}

}  // namespace

BENCHMARK(BM_AutoplayLevel)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
