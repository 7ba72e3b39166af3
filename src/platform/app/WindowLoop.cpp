/*
 * Sets up the window, renderer, sound, haptics and input around an engine, then runs it one frame
 * per Step. Open connects the parts and leaves callbacks in the engine, some holding raw pointers
 * into the loop; the destructor takes these out before the objects behind them die. Within a Step,
 * events come first, then the tick, whose drawing goes through the renderer callback, then the
 * swap. The master volume crosses to the audio thread as an atomic copy.
 */
#include "platform/app/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/app/BrowserPage.h"
#include "platform/app/SdlAudioDevice.h"
#include "platform/app/SdlRumble.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/input/SdlTouchInput.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"

namespace sf {

namespace {

double MillisecondsSince(Uint64 start) {
    return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, const HostOptions& options) : engine_(engine), options_(options) {}

std::unique_ptr<WindowLoop> WindowLoop::Open(Engine& engine, const HostOptions& options) {
    // Mouse and fingers come in separately: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    GlContext::Options windowOptions;
    windowOptions.width = options.width > 0 ? options.width : 540;
    windowOptions.height = options.height > 0 ? options.height : 960;
    windowOptions.vsync = options.vsync;
    std::string error;
    // From here on an early return destroys the half-built loop, and its destructor shuts the
    // engine down.
    std::unique_ptr<WindowLoop> loop(new WindowLoop(engine, options));
    loop->context_ = GlContext::Create(windowOptions, &error);
    if (!loop->context_) {
        std::fprintf(
            stderr,
            "sawfly: cannot open the game window: %s\n(run with --headless where no display exists)\n",
            error.c_str());
        return nullptr;
    }
    // The renderer is made only after the GL context, which its GL calls depend on.
    try {
        loop->renderer_ = std::make_unique<GlRenderer>(GlRenderer::DefaultAssetsFolder());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: cannot start the renderer: %s\n", e.what());
        return nullptr;
    }
    loop->renderer_->options.gizmos = options.gizmos;
    if (options.msaa)
        loop->renderer_->options.maxSamples = *options.msaa;
    DebugLog::Log("renderer: " + loop->context_->Description());
    if (options.stats)
        loop->renderer_->overlayText = "frame statistics: measuring";

    // The volume source and the mixer are ready before the device is made, since SdlAudioDevice
    // starts pulling samples in its constructor. The loop lives on the heap, so the captured
    // address stays valid when the unique_ptr moves.
    loop->masterVolume_.store(engine.services().audio().volume());
    std::atomic<float>* volume = &loop->masterVolume_;
    loop->mixer_.SetMasterVolume([volume] { return volume->load(std::memory_order_relaxed); });
    loop->mixer_.Attach();
    loop->audio_ = std::make_unique<SdlAudioDevice>(loop->mixer_);
    if (!loop->audio_->open())
        DebugLog::Log("no audio device (" + loop->audio_->error() + "): playing silently");

#ifdef __EMSCRIPTEN__
    engine.services().haptics().SetDevice(
        [](HapticImpact impact) { BrowserPage::Vibrate(SdlRumble::PulseMilliseconds(impact)); });
    engine.services().urls().SetHandler([](const std::string& url) { BrowserPage::OpenUrl(url); });
    // IndexedDB only keeps what is copied to it: after every settings write, not on a timer, so a
    // closed tab loses nothing.
    engine.settings().SetOnSaved([] { BrowserPage::SyncDataFolder(); });
    WindowLoop* self = loop.get();
    BrowserPage::OnVisibilityChange([self](bool hidden) { self->SetPaused(hidden); });
#else
    loop->rumble_ = std::make_unique<SdlRumble>();
    SdlRumble* rumble = loop->rumble_.get();
    engine.services().haptics().SetDevice([rumble](HapticImpact impact) { rumble->Play(impact); });
    engine.services().urls().SetHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            DebugLog::LogError(std::string("cannot open a browser: ") + SDL_GetError());
    });
#endif

    loop->touches_ = std::make_unique<SdlTouchInput>(engine.input().feed());
    GlRenderer* renderer = loop->renderer_.get();
    double* drawMs = &loop->drawMsThisTick_;
    // Time is added rather than stored, so several draws in one tick are summed; Step zeroes the
    // total before each tick.
    engine.SetRenderer([renderer, drawMs](Engine& e) {
        const Uint64 start = SDL_GetPerformanceCounter();
        renderer->Render(e);
        *drawMs += MillisecondsSince(start);
    });
    engine.time().SetTargetFrameRate(options.targetFrameRate);
    // --frames / --seconds end a windowed run too (smoke tests of the window loop).
    loop->framesLeft_ = options.frames > 0 ? options.frames : -1;
    // Negative means no limit and 0 means used up, so an option of 0 has to become -1 or the first
    // Step would end the run.
    loop->secondsLeft_ = options.seconds > 0.0f ? options.seconds : -1.0;
    return loop;
}

WindowLoop::~WindowLoop() {
#ifdef __EMSCRIPTEN__
    BrowserPage::OnVisibilityChange({});
#endif
    // Drawing is unhooked before Shutdown, but the settings hook stays until after it, so that in
    // the browser the last settings write is still copied to IndexedDB.
    engine_.SetRenderer({});
    engine_.Shutdown();
    if (options_.stats)
        std::printf("sawfly: stats: %s\n", stats_.Summary().c_str());
    engine_.settings().SetOnSaved({});
    engine_.services().haptics().SetDevice({});
    engine_.services().urls().SetHandler({});
    // Closing the device ends its callbacks, so the audio thread has left the mixer before Detach.
    audio_.reset();
    mixer_.Detach();
}

// The engine's current rate wins, so it can change during the run; 0 or less falls back to the
// option.
int WindowLoop::targetFrameRate() const {
    const int fps = engine_.time().targetFrameRate();
    return fps > 0 ? fps : options_.targetFrameRate;
}

void WindowLoop::SetPaused(bool paused) {
    // A browser reports a hidden tab twice (blur, then the visibility change): pause hooks run once.
    if (paused == paused_)
        return;
    paused_ = paused;
    if (paused)
        touches_->CancelAll();
    engine_.NotifyAppPause(paused);
}

bool WindowLoop::Step(float dt) {
    // Limits are checked on entry: with framesLeft_ at 2, two Steps tick and the third returns
    // false. The exact comparison with 0.0 works because the countdown below is clamped there.
    if (!running_ || engine_.quitRequested() || framesLeft_ == 0 || secondsLeft_ == 0.0)
        return false;
    glm::ivec2 windowSize, drawable;
#ifdef __EMSCRIPTEN__
    const BrowserPage::CanvasSize canvas = BrowserPage::FitCanvas(options_.maxPixelRatio);
    windowSize = canvas.css;
    drawable = canvas.drawable;
#else
    SDL_GetWindowSize(context_->window(), &windowSize.x, &windowSize.y);
    context_->DrawableSize(&drawable.x, &drawable.y);
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The frame in hand is still finished; the next Step returns false. This comes before the
        // replay test, so closing the window ends a replay too.
        if (event.type == SDL_QUIT)
            running_ = false;
        if (replaying())
            continue;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SetPaused(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                SetPaused(false);
        }
        if (event.type == SDL_APP_WILLENTERBACKGROUND)
            engine_.NotifyAppPause(true);
        if (event.type == SDL_APP_DIDENTERFOREGROUND)
            engine_.NotifyAppPause(false);
        touches_->Handle(event, windowSize, drawable);
    }
    engine_.screen().SetSize(drawable.x, drawable.y);
    masterVolume_.store(engine_.services().audio().volume(), std::memory_order_relaxed);
    // A recorded time replaces dt unchanged, even above the host's limit on long steps. When the
    // source runs dry, Step ends without another tick.
    if (frameSource_) {
        const std::optional<float> next = frameSource_();
        if (!next)
            return false;
        dt = *next;
    }
    lastFrameSeconds_ = dt;

    const Uint64 start = SDL_GetPerformanceCounter();
    drawMsThisTick_ = 0.0;
    engine_.Tick(dt);
    if (framesLeft_ > 0)
        --framesLeft_;
    // With 0.05 s left and a dt of 0.02 this leaves 0.03, 0.01, then 0 instead of about -0.01,
    // which would read as no limit.
    if (secondsLeft_ > 0.0)
        secondsLeft_ = std::max(0.0, secondsLeft_ - dt);
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    renderer_->Present(drawable.x, drawable.y);
    context_->Swap();
    // Drawing inside the tick is moved to the draw side. If the tick takes 9 ms, 4 of them
    // drawing, and present and swap take 3, draw is 7 and tick is 12 - 7 = 5. Any wait for vsync
    // inside Swap counts as drawing.
    lastDrawMs_ = drawMsThisTick_ + MillisecondsSince(presentStart);
    lastTickMs_ = MillisecondsSince(start) - lastDrawMs_;
    if (options_.stats) {
        stats_.Add(lastTickMs_ + lastDrawMs_, lastTickMs_, renderer_->drawCalls());
        // Twice a second at 60 Hz: a line that changes every frame cannot be read.
        if (++framesSinceStatsLine_ >= 30) {
            renderer_->overlayText = stats_.RecentLine();
            framesSinceStatsLine_ = 0;
        }
    }
    return true;
}

}  // namespace sf
