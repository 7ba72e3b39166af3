// Frame render time of the lighting demo (scene + UI pass, resolve included) on the offscreen GL
// context. Mesa's llvmpipe uses LP_NUM_THREADS threads (default: all cores); run with
// LP_NUM_THREADS=2 for the two-core figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "samples/engine/LightingDemo.h"

namespace {

void RenderLighting(benchmark::State& state) {
    std::string error;
    auto context = sf::GlContext::CreateOffscreen(&error);
    if (!context) {
        state.SkipWithError(("no GL ES 3 context: " + error).c_str());
        return;
    }
    sf::Engine engine;
    sf::BuildLightingDemo(engine.scenes().activeScene());
    engine.screen().SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine.TickFrames(30);
    sf::GlRenderer renderer(sf::GlRenderer::DefaultAssetsFolder());
    renderer.options.maxSamples = static_cast<int>(state.range(2));
    renderer.Render(engine);
    for (auto _ : state) {
        renderer.Render(engine);
        // Wait for llvmpipe's threads so the time is the frame's, not its submission's.
        glFinish();
    }
    state.SetLabel(std::to_string(renderer.width()) + "x" + std::to_string(renderer.height()) + ", " +
                   std::to_string(renderer.samples()) + "x MSAA");
}

}  // namespace

BENCHMARK(RenderLighting)
    ->Args({540, 960, 4})
    ->Args({1080, 1920, 4})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
