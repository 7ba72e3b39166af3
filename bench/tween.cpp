// Tween update cost: 5,000 running tweens advanced as at tick step 7. Goals: under 50 ns per tween
// per tick for the mix of moves and paths, under 40 ns for paths alone. Arguments: 0 the mix (half
// moves, a quarter straight paths with position and rotation locks, a quarter curves; all paths
// face along the way), 1 moves alone, 2 paths alone, 3 shortest-way rotations alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int kTweens = 5000;

void BM_TweenUpdate(benchmark::State& state) {
    sf::Engine engine;
    const std::vector<glm::vec3> points = {{2.0f, 0.0f, 1.0f},
                                           {3.0f, 2.0f, 6.0f},
                                           {-1.0f, 1.0f, 7.0f},
                                           {-4.0f, -1.0f, 3.0f},
                                           {0.0f, 0.5f, 10.0f}};
    for (int i = 0; i < kTweens; ++i) {
        sf::Transform& t = sf::SceneObject::Create("tweened").transform();
        t.SetPosition(glm::vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)));
        // Long and endless, so every tween runs through the whole measurement.
        const float seconds = 5.0f + static_cast<float>(i % 7);
        const int kinds[4][4] = {{0, 2, 0, 3}, {0, 0, 0, 0}, {2, 3, 2, 3}, {1, 1, 1, 1}};
        const int kind = kinds[state.range(0)][i % 4];
        switch (kind) {
            case 0:
                sf::Tween::Move(t, glm::vec3(10.0f, 2.0f, -3.0f), seconds).SetLoops(-1);
                break;
            case 1:
                sf::Tween::Rotate(t, glm::vec3(0.0f, 170.0f, 20.0f), seconds)
                    .SetEase(sf::Ease::Linear)
                    .SetLoops(-1);
                break;
            case 2:
                sf::Tween::Path(t, points, seconds,
                                {.type = sf::PathType::Linear,
                                 .lockPosition = sf::AxisLock::Y,
                                 .lockRotation = sf::AxisLock::X | sf::AxisLock::Z,
                                 .lookAhead = 0.01f})
                    .SetLoops(-1);
                break;
            default:
                sf::Tween::Path(t, points, seconds, {.type = sf::PathType::CatmullRom, .lookAhead = 0.01f})
                    .SetEase(sf::Ease::Linear)
                    .SetLoops(-1);
                break;
        }
    }
    for (auto _ : state) {
        engine.tweens().Update(sf::Engine::kHeadlessFrameTime);
    }
    // Seconds per tween per tick (printed with an SI prefix: "25n" is 25 ns).
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
