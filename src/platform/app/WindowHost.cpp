#include "platform/app/WindowHost.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include <SDL.h>

#include "platform/app/HostOptions.h"
#include "platform/app/SdlAudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/SdlTouchInput.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Engine.h"

namespace sf {

namespace {

// Rumble where a haptic device exists; the pulses are recorded by the service either way.
class Rumble {
public:
    Rumble() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
            return;
        if (SDL_NumHaptics() > 0)
            haptic_ = SDL_HapticOpen(0);
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    ~Rumble() {
        if (haptic_ != nullptr)
            SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    bool available() const { return haptic_ != nullptr; }
    void Play(HapticImpact impact) {
        if (haptic_ == nullptr)
            return;
        const float strength = impact == HapticImpact::Light    ? 0.3f
                               : impact == HapticImpact::Medium ? 0.6f
                                                                : 1.0f;
        const Uint32 ms = impact == HapticImpact::Light ? 20 : impact == HapticImpact::Medium ? 35 : 50;
        SDL_HapticRumblePlay(haptic_, strength, ms);
    }

private:
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace

int WindowHost::Run(Engine& engine, const HostOptions& options) {
    // Mouse and fingers come in separately: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    GlContext::Options windowOptions;
    windowOptions.width = options.width > 0 ? options.width : 540;
    windowOptions.height = options.height > 0 ? options.height : 960;
    windowOptions.vsync = options.vsync;
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(windowOptions, &error);
    if (!context) {
        std::fprintf(
            stderr,
            "sawfly: cannot open the game window: %s\n(run with --headless where no display exists)\n",
            error.c_str());
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer;
    try {
        renderer = std::make_unique<GlRenderer>(GlRenderer::DefaultAssetsFolder());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: cannot start the renderer: %s\n", e.what());
        return 1;
    }
    renderer->options.gizmos = options.gizmos;
    DebugLog::Log("renderer: " + context->Description());

    // The audio thread reads the master volume through this copy, refreshed each frame.
    std::atomic<float> masterVolume{engine.services().audio().volume()};
    AudioMixer mixer;
    mixer.SetMasterVolume([&masterVolume] { return masterVolume.load(std::memory_order_relaxed); });
    mixer.Attach();
    SdlAudioDevice audio(mixer);
    if (!audio.open())
        DebugLog::Log("no audio device (" + audio.error() + "): playing silently");

    Rumble rumble;
    engine.services().haptics().SetDevice([&rumble](HapticImpact impact) { rumble.Play(impact); });
    engine.services().urls().SetHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            DebugLog::LogError(std::string("cannot open a browser: ") + SDL_GetError());
    });

    SdlTouchInput touches(engine.input().feed());
    engine.SetRenderer([&renderer](Engine& e) { renderer->Render(e); });
    engine.time().SetTargetFrameRate(options.targetFrameRate);

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    // --frames / --seconds end a windowed run too (smoke tests of the window loop).
    long long framesLeft = options.frames > 0 ? options.frames : -1;
    double secondsLeft = options.seconds > 0.0f ? options.seconds : -1.0;
    while (running && !engine.quitRequested() && framesLeft != 0 &&
           (secondsLeft < 0.0 || secondsLeft > 0.0)) {
        glm::ivec2 windowSize, drawable;
        SDL_GetWindowSize(context->window(), &windowSize.x, &windowSize.y);
        context->DrawableSize(&drawable.x, &drawable.y);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
            if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    touches.CancelAll();
                    engine.NotifyAppPause(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine.NotifyAppPause(false);
                }
            }
            if (event.type == SDL_APP_WILLENTERBACKGROUND)
                engine.NotifyAppPause(true);
            if (event.type == SDL_APP_DIDENTERFOREGROUND)
                engine.NotifyAppPause(false);
            touches.Handle(event, windowSize, drawable);
        }
        engine.screen().SetSize(drawable.x, drawable.y);
        masterVolume.store(engine.services().audio().volume(), std::memory_order_relaxed);

        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (debugger, window drag) must not turn into a huge step.
        const float dt = std::min(0.1f, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        engine.Tick(dt);
        if (framesLeft > 0)
            --framesLeft;
        if (secondsLeft > 0.0)
            secondsLeft = std::max(0.0, secondsLeft - dt);
        renderer->Present(drawable.x, drawable.y);
        context->Swap();

        const int fps =
            engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : options.targetFrameRate;
        const double budget = 1.0 / std::max(1, fps);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    engine.SetRenderer({});
    engine.Shutdown();
    engine.services().haptics().SetDevice({});
    engine.services().urls().SetHandler({});
    return 0;
}

}  // namespace sf
