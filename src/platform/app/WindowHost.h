#pragma once

namespace sf {

class Engine;
struct HostOptions;

// The SDL2 window: a resizable portrait window (540 x 960 by default) drawn with GL ES 3 at the
// window's drawable size every tick; the mouse as one finger and SDL touch events as touches; focus
// loss pauses the app (Engine::NotifyAppPause) and cancels held touches; quitting flushes the
// settings (Engine::Shutdown). Frame pacing: vsync where asked and offered, then sleeping to the
// target frame rate. Sound through SDL's audio device, haptics as rumble where a device exists,
// web addresses through SDL_OpenURL.
class WindowHost {
public:
    // Returns the process exit code: 0, or 1 when no window can be opened (message on stderr).
    static int Run(Engine& engine, const HostOptions& options);
};

}  // namespace sf
