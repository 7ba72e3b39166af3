#include <gtest/gtest.h>

#include <memory>

#include <SDL.h>

#include "platform/app/HostOptions.h"
#include "platform/app/WindowHost.h"
#include "platform/engine/Engine.h"

namespace sf {
namespace {

// The window host owns the engine for the run (the browser's loop outlives main), ends a windowed
// run after --frames, and hands the finish callback an engine that is shut down but alive.
TEST(WindowHost, RunsTheFramesAskedForAndLetsFinishDecideTheExitCode) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto engine = std::make_unique<Engine>(EngineConfig{});
    Engine* running = engine.get();
    engine->settings().SetInt("Level", 3);
    HostOptions options;
    options.frames = 3;
    options.vsync = false;
    options.targetFrameRate = 1000;
    bool finished = false;
    uint64_t frames = 0;
    bool flushed = false;
    const int code = WindowHost::Run(std::move(engine), options, [&](int code) {
        finished = true;
        frames = running->time().frameCount();
        flushed = !running->settings().dirty();
        return code == 0 ? 7 : code;
    });
    if (code == 1 && !finished)
        GTEST_SKIP() << "no GL window under the offscreen driver";
    EXPECT_TRUE(finished);
    EXPECT_EQ(frames, 3u);
    EXPECT_TRUE(flushed) << "the settings are flushed before the run's end is reported";
    EXPECT_EQ(code, 7);
}

}  // namespace
}  // namespace sf
