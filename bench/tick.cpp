// Overhead of the tick per component: 10,000 objects with one component each whose frame and
// physics-step hooks do nothing. The figure is ns per component per tick (goal: under 20).
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace {

class Idle : public sf::Component {
    SF_COMPONENT(Idle, sf::Component)
    void OnPhysicsStep() override {}
    void OnFrame() override {}
};

SF_REGISTER(Idle, type) {}

void TickOverheadPerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    sf::Engine engine;
    for (int i = 0; i < count; ++i) {
        sf::SceneObject::Create("idle").AddComponent<Idle>();
    }
    engine.TickFrames(2);  // past the start hooks
    for (auto _ : state) {
        engine.Tick(sf::Engine::kHeadlessFrameTime);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per component per tick (printed with an SI prefix: "4.2n" is 4.2 ns).
    state.counters["per_component_tick"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(TickOverheadPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
