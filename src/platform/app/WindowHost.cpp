/*
 * Drives a WindowLoop to its end and returns or reports an exit code. On desktop, Run blocks in a
 * loop that measures the time since the last pass, steps, then sleeps off the rest of the frame
 * budget. In the browser the same state moves into a heap object that BrowserFrame steps and
 * finally deletes. Both end in Finished, which fixes the teardown order.
 */
#include "platform/app/WindowHost.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "platform/app/HostOptions.h"
#include "platform/app/WindowLoop.h"
#include "platform/engine/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/BrowserPage.h"
#endif

namespace sf {

namespace {

// A long stall (debugger, window drag, a hidden tab) must not turn into a huge step.
constexpr float kLongestStep = 0.1f;

// The loop goes first because its destructor still uses the engine. The finish callback runs while
// the engine is alive, and SDL goes down last.
int Finished(std::unique_ptr<Engine> engine, std::unique_ptr<WindowLoop> loop,
             const WindowHost::Finish& finish) {
    loop.reset();
    const int code = finish ? finish(0) : 0;
    engine.reset();
    SDL_Quit();
    return code;
}

#ifdef __EMSCRIPTEN__

struct BrowserRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowLoop> loop;
    WindowHost::Finish finish;
    double lastMs = 0.0;
};

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    const double now = emscripten_get_now();
    // The first frame has no predecessor and steps by 0. A gap of 250 ms gives a dt of 0.1, while
    // ReportFrame still gets 250.
    const double interval = run->lastMs > 0.0 ? now - run->lastMs : 0.0;
    run->lastMs = now;
    const float dt = std::min(kLongestStep, static_cast<float>(interval / 1000.0));
    if (run->loop->Step(dt)) {
        BrowserPage::ReportFrame(run->loop->lastTickMs(), run->loop->lastDrawMs(), interval);
        return;
    }
    emscripten_cancel_main_loop();
    // The finish callback is passed by reference out of run, so run is deleted only afterwards.
    const int code = Finished(std::move(run->engine), std::move(run->loop), run->finish);
    delete run;
    BrowserPage::ReportExit(code);
}

#endif

}  // namespace

int WindowHost::Run(std::unique_ptr<Engine> engine, const HostOptions& options, Finish finish,
                    FrameSource frameSource) {
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(*engine, options);
    if (!loop) {
        engine.reset();
        SDL_Quit();
        return 1;
    }
    if (frameSource)
        loop->SetFrameSource(std::move(frameSource));
#ifdef __EMSCRIPTEN__
    // No pacing of our own: the browser calls back once per display frame.
    auto* run = new BrowserRun{std::move(engine), std::move(loop), std::move(finish)};
    // The 0 asks for the browser's animation frames; the 1 makes the call unwind main instead of
    // returning.
    emscripten_set_main_loop_arg(&BrowserFrame, run, 0, 1);
    return 0;
#else
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt =
            std::min(kLongestStep, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        if (!loop->Step(dt))
            break;
        // At 60 frames per second the budget is 16.7 ms; after 5 ms of work the delay is 11 ms,
        // the fraction dropped. The max keeps a rate of 0 from dividing by zero.
        const double budget = loop->replaying() ? static_cast<double>(loop->lastFrameSeconds())
                                                : 1.0 / std::max(1, loop->targetFrameRate());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return Finished(std::move(engine), std::move(loop), finish);
#endif
}

}  // namespace sf
