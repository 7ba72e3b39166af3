// A shipped level's frame against the driver's floor, side by side in one run on the offscreen GL
// context (SDL's offscreen EGL, as the screenshots use; Mesa's llvmpipe here, with LP_NUM_THREADS
// threads, default all cores). The level is level 1 as the autoplay bot plays it from the title
// screen, 17 s in (the README's level screenshot). The floor is the same renderer with nothing to
// draw: clear, resolve and swap alone. Each iteration draws one of each, waiting for the GPU after
// both; reported per size: level_ms, floor_ms and their ratio, with the renderer's draw calls, the
// lit meshes' triangles and the meshes it skipped as out of view. The renderer picks its
// multisampling as the game does (none on a software rasteriser); the third argument, when not -1,
// forces a sample count.
// Goals on llvmpipe: level frame within 2x of the floor at 540x960, under 16.7 ms at 1080x1920.
// LevelFramePasses draws the same frame waiting for the GL after each pass and reports each pass's
// time (<pass>_ms): where the frame's time goes, at the cost of the overlap between passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "BotRun.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlPassTimes.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/RenderTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

// Level 1 as the bot plays it, 17 s in, on an offscreen GL context; its data folder goes with it.
struct LevelOnScreen {
    std::unique_ptr<sf::GlContext> context;
    std::filesystem::path data;
    std::unique_ptr<sf::Engine> engine;

    // Skips the benchmark with the reason and returns false when there is no GL ES 3 context.
    bool Open(benchmark::State& state, const char* folder) {
        sf::DebugLog::ClearSinks();
        std::string error;
        context = sf::GlContext::CreateOffscreen(&error);
        if (!context) {
            state.SkipWithError(("no GL ES 3 context: " + error).c_str());
            return false;
        }
        data = std::filesystem::temp_directory_path() / folder;
        engine = bench::StartBotRun(data, "1");
        engine->TickFrames(17 * 60);
        return true;
    }
    ~LevelOnScreen() {
        if (engine) {
            engine->Shutdown();
            engine.reset();
        }
        if (!data.empty())
            std::filesystem::remove_all(data);
    }
};

// Times `draw` plus the swap, waiting for llvmpipe's threads so the time is the frame's, not its
// submission's.
template <typename Draw>
double MillisecondsOf(sf::GlContext& context, Draw draw) {
    const Clock::time_point start = Clock::now();
    draw();
    context.Swap();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void LevelFrameAgainstFloor(benchmark::State& state) {
    LevelOnScreen screen;
    if (!screen.Open(state, "sawfly-bench-render-level"))
        return;
    sf::GlContext& context = *screen.context;
    sf::Engine& level = *screen.engine;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    level.screen().SetSize(width, height);
    sf::GlRenderer levelRenderer(sf::GlRenderer::DefaultAssetsFolder());
    if (state.range(2) >= 0)
        levelRenderer.options.maxSamples = static_cast<int>(state.range(2));
    auto drawLevel = [&] { levelRenderer.Render(level); };
    // The first frames upload meshes, textures and glyphs.
    for (int i = 0; i < 3; ++i)
        MillisecondsOf(context, drawLevel);
    sf::RenderTarget floor;
    auto drawFloor = [&] {
        floor.Resize(width, height, levelRenderer.samples());
        floor.BindForDrawing();
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        floor.Resolve();
    };
    double levelMs = 0.0;
    double floorMs = 0.0;
    for (auto _ : state) {
        levelMs += MillisecondsOf(context, drawLevel);
        floorMs += MillisecondsOf(context, drawFloor);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["level_ms"] = levelMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = floorMs > 0.0 ? levelMs / floorMs : 0.0;
    state.counters["draws"] = levelRenderer.drawCalls();
    state.counters["triangles"] = levelRenderer.meshTriangles();
    state.counters["culled"] = levelRenderer.culledMeshes();
    state.SetLabel(std::to_string(levelRenderer.width()) + "x" + std::to_string(levelRenderer.height()) +
                   ", " + std::to_string(levelRenderer.samples()) + "x MSAA, " + levelRenderer.glRenderer());
}

void LevelFramePasses(benchmark::State& state) {
    LevelOnScreen screen;
    if (!screen.Open(state, "sawfly-bench-render-passes"))
        return;
    sf::GlContext& context = *screen.context;
    sf::Engine& level = *screen.engine;
    level.screen().SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    sf::GlRenderer renderer(sf::GlRenderer::DefaultAssetsFolder());
    auto draw = [&] { renderer.Render(level); };
    for (int i = 0; i < 3; ++i)
        MillisecondsOf(context, draw);
    sf::GlPassTimes& times = renderer.passTimes();
    times.enabled = true;
    times.Reset();
    for (auto _ : state)
        MillisecondsOf(context, draw);
    for (size_t pass = 0; pass < sf::GlPassTimes::kPassCount; ++pass) {
        const auto p = static_cast<sf::GlPassTimes::Pass>(pass);
        state.counters[std::string(sf::GlPassTimes::NameOf(p)) + "_ms"] =
            times.milliseconds(p) / static_cast<double>(std::max(times.frames(), 1L));
    }
    state.SetLabel(std::to_string(renderer.width()) + "x" + std::to_string(renderer.height()));
}

}  // namespace

BENCHMARK(LevelFramePasses)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(LevelFrameAgainstFloor)
    ->ArgNames({"w", "h", "samples"})
    ->Args({540, 960, -1})
    ->Args({1080, 1920, -1})
    ->Args({540, 960, 4})
    ->Args({1080, 1920, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
