/*
 * Drives the engine tick by tick without a window and, on request, turns one of those frames into
 * a PNG. The run length and the screenshot's frame number are settled first, then the mixer and,
 * for a screenshot only, an offscreen GL context and renderer are made. The render callback and
 * the loop share the frame counter, the draw time and the error text: the callback draws, the loop
 * reads the pixels back after the tick. The engine is shut down before the outcome is printed.
 */
#include "platform/app/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "platform/app/HostOptions.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameStats.h"
#include "platform/render/PngWriter.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"

namespace sf {

namespace {

// Counts the object itself and everything below it: a root with two childless children gives 3.
size_t CountSubtree(const SceneObject& object) {
    size_t count = 1;
    for (const auto& child : object.children())
        count += CountSubtree(*child);
    return count;
}

size_t CountObjects(Engine& engine) {
    size_t count = 0;
    for (Scene* scene : engine.scenes().AllScenes()) {
        for (const auto& root : scene->roots())
            count += CountSubtree(*root);
    }
    return count;
}

}  // namespace

int HeadlessHost::Run(Engine& engine, const HostOptions& options, float defaultSeconds,
                      const std::string& label, const FrameSource& frameSource) {
    const float dt = Engine::kHeadlessFrameTime;
    long long frames = options.frames;
    // --frames wins over --seconds, and a replay with neither runs until its source is empty.
    // Otherwise seconds become frames, so 2 s gives 120; rounding keeps a quotient that lands just
    // under 120 from losing a frame.
    if (frames <= 0 && frameSource && options.seconds <= 0.0f)
        frames = std::numeric_limits<long long>::max();
    else if (frames <= 0)
        frames = std::llround((options.seconds > 0.0f ? options.seconds : defaultSeconds) / dt);
    const bool shoot = !options.screenshot.empty();
    long long shotFrame = frames;
    if (shoot && options.at > 0.0f)
        shotFrame = std::max<long long>(1, std::llround(options.at / dt));
    // Without an explicit length a screenshot run ends with the screenshot.
    const bool lengthGiven = options.frames > 0 || options.seconds > 0.0f;
    // Works in both directions. With --at 2 and a default of 10 s, 600 frames shrink to 120; with
    // --seconds 1 --at 2, 60 frames grow to 120 so that the screenshot is still reached.
    if (shoot && (shotFrame > frames || !lengthGiven))
        frames = shotFrame;
    if (shoot && shotFrame < 1)
        shotFrame = 1;

    // Silent, but sources still have a mixer to talk to, exactly as in the window.
    AudioMixer mixer;
    mixer.Attach();

    // Declared before the renderer so that it is destroyed after it: the renderer's GL objects
    // need a living context when they are released.
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    if (shoot) {
        engine.screen().SetSize(options.width > 0 ? options.width : 1080,
                                options.height > 0 ? options.height : 1920);
        std::string error;
        context = GlContext::CreateOffscreen(&error);
        if (!context) {
            std::fprintf(stderr, "sawfly: cannot render '%s': %s\n", options.screenshot.c_str(),
                         error.c_str());
            return 2;
        }
        try {
            renderer = std::make_unique<GlRenderer>(GlRenderer::DefaultAssetsFolder());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sawfly: cannot render '%s': %s\n", options.screenshot.c_str(), e.what());
            return 2;
        }
        renderer->options.gizmos = options.gizmos;
        if (options.msaa)
            renderer->options.maxSamples = *options.msaa;
    }
    long long frame = 0;
    bool written = false;
    std::string renderError;
    using Clock = std::chrono::steady_clock;
    FrameStats stats;
    double renderMs = 0.0;
    int drawCalls = 0;
    engine.SetRenderer([&](Engine& e) {
        // `frame` counts from 0 and shotFrame from 1, so a screenshot at 0.5 s, frame 30, is drawn
        // while `frame` is 29. On other frames nothing is drawn.
        if (renderer && frame + 1 == shotFrame) {
            const Clock::time_point start = Clock::now();
            // The screenshot carries the statistics line of the frames before it, as the window does.
            if (options.stats)
                renderer->overlayText = stats.RecentLine();
            try {
                renderer->Render(e);
                drawCalls = renderer->drawCalls();
            } catch (const std::exception& ex) {
                // The error is kept instead of being thrown through the engine's tick; the loop
                // then skips the PNG, and the text is printed after the run.
                renderError = ex.what();
            }
            renderMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    });
    // Quitting is checked between ticks, so the tick that asks for it still completes and is
    // counted. After the loop `frame` is the number of ticks run.
    for (frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        // The callback sets these only on the screenshot frame; without the reset its figures
        // would be added to the statistics of later frames too.
        renderMs = 0.0;
        drawCalls = 0;
        float frameSeconds = dt;
        if (frameSource) {
            const std::optional<float> next = frameSource();
            if (!next)
                break;
            frameSeconds = *next;
        }
        const Clock::time_point start = Clock::now();
        engine.Tick(frameSeconds);
        if (options.stats) {
            const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // The second figure is the game's share: a tick of 10 ms with 4 ms of drawing counts
            // as 6.
            stats.Add(frameMs, frameMs - renderMs, drawCalls);
        }
        if (renderer && frame + 1 == shotFrame && renderError.empty()) {
            try {
                WritePng(options.screenshot, renderer->width(), renderer->height(), renderer->ReadPixels());
                written = true;
            } catch (const std::exception& ex) {
                renderError = ex.what();
            }
        }
    }
    // The callback holds references to this function's locals, while the engine belongs to the
    // caller and outlives them, so it must be taken out before returning.
    engine.SetRenderer({});
    engine.Shutdown();
    // Also reached when a quit request or the end of a replay stopped the loop before the
    // screenshot's frame; renderError is empty then.
    if (shoot && !written) {
        std::fprintf(stderr, "sawfly: no screenshot written: %s\n",
                     renderError.empty() ? "the run ended before it" : renderError.c_str());
        return 2;
    }
    std::printf("sawfly: %s, %lld frames, %.2f s simulated, %d scene(s), %zu object(s)", label.c_str(), frame,
                static_cast<double>(engine.time().time()), engine.scenes().sceneCount(),
                CountObjects(engine));
    if (written) {
        std::printf(", screenshot %s (%dx%d, %d samples)", options.screenshot.c_str(), renderer->width(),
                    renderer->height(), renderer->samples());
    }
    std::printf("\n");
    if (options.stats)
        std::printf("sawfly: stats: %s\n", stats.Summary().c_str());
    return 0;
}

}  // namespace sf
