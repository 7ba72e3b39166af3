#pragma once

#include <atomic>
#include <memory>

#include "platform/app/FrameSource.h"
#include "platform/app/HostOptions.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/FrameStats.h"

namespace sf {

class Engine;
class GlContext;
class GlRenderer;
class SdlAudioDevice;
class SdlRumble;
class SdlTouchInput;

// Everything one frame of the window host needs, on the heap: the browser calls Step from its
// animation frames after main has returned, so nothing of it may live on a stack. Owns the GL window,
// renderer, audio device and input; hands the engine haptics, web addresses and, in the browser, a
// settings hook that copies the data folder to IndexedDB after each write.
class WindowLoop {
public:
    // nullptr, with the reason on stderr, when no window or renderer can be made.
    static std::unique_ptr<WindowLoop> Open(Engine& engine, const HostOptions& options);
    // Detaches from the engine and shuts it down (flushing the settings); with --stats prints the
    // run's frame statistics.
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One frame: events, a tick of `dt` seconds, drawing, swap. False once the run is over (the
    // window closed, the game asked to quit, --frames or --seconds used up, the frame source ran
    // dry); Step is not called again.
    bool Step(float dt);
    // A replay: each tick takes its frame time from `source` instead of `dt`, and the window's
    // pointer events and focus changes no longer reach the engine (the recording has its own).
    void SetFrameSource(FrameSource source) { frameSource_ = std::move(source); }
    // Unscaled seconds of the last tick: what the desktop loop paces a replay to.
    float lastFrameSeconds() const { return lastFrameSeconds_; }
    bool replaying() const { return static_cast<bool>(frameSource_); }
    // Frames per second the desktop loop paces to.
    int targetFrameRate() const;
    // Milliseconds the last Step spent in the engine's tick, the drawing counted apart.
    double lastTickMs() const { return lastTickMs_; }
    double lastDrawMs() const { return lastDrawMs_; }

private:
    WindowLoop(Engine& engine, const HostOptions& options);
    void SetPaused(bool paused);

    Engine& engine_;
    HostOptions options_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlRenderer> renderer_;
    // The audio callback reads the master volume through this copy, refreshed each frame.
    std::atomic<float> masterVolume_{1.0f};
    AudioMixer mixer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlRumble> rumble_;
    std::unique_ptr<SdlTouchInput> touches_;
    FrameSource frameSource_;
    float lastFrameSeconds_ = 0.0f;
    long long framesLeft_ = -1;
    double secondsLeft_ = -1.0;
    bool running_ = true;
    bool paused_ = false;
    // --stats: every frame's times; the line over the frame is refreshed a few times a second.
    FrameStats stats_;
    int framesSinceStatsLine_ = 0;
    double lastTickMs_ = 0.0;
    double lastDrawMs_ = 0.0;
    double drawMsThisTick_ = 0.0;
};

}  // namespace sf
