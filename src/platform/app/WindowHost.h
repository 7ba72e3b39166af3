#pragma once

#include <functional>
#include <memory>

#include "platform/app/FrameSource.h"

namespace sf {

class Engine;
struct HostOptions;

// The SDL2 window: a resizable portrait window (540 x 960 by default) drawn with GL ES 3 at the
// window's drawable size every tick; the mouse as one finger and SDL touch events as touches; focus
// loss pauses the app (Engine::NotifyAppPause) and cancels held touches; quitting flushes the
// settings (Engine::Shutdown). Sound through SDL's audio device, haptics as rumble where a device
// exists, web addresses through SDL_OpenURL.
//
// On desktop the loop paces itself: vsync where asked and offered, then sleeping to the target frame
// rate. In the browser the page's animation frames drive it (the canvas fills the page, drawn at the
// device pixel ratio up to --max-pixel-ratio), haptics go to navigator.vibrate, addresses to a new
// tab, and a hidden page pauses the app at once.
class WindowHost {
public:
    // Called once the run is over, with the engine shut down but still alive; its result is the
    // exit code.
    using Finish = std::function<int(int code)>;
    // Takes the engine and runs it to the end. Returns the exit code: `finish(0)`, or 1 when no
    // window can be opened (message on stderr). In the browser a running loop never returns: main
    // unwinds, and the page is told the exit code (BrowserPage::ReportExit) when the run ends.
    // With `frameSource` (a replay) the ticks take their frame times from it and the loop paces
    // itself to them, so the recording plays at its own speed.
    static int Run(std::unique_ptr<Engine> engine, const HostOptions& options, Finish finish,
                   FrameSource frameSource = {});
};

}  // namespace sf
