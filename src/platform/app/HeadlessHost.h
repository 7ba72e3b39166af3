#pragma once

#include <string>

#include "platform/app/FrameSource.h"

namespace sf {

class Engine;
struct HostOptions;

// Runs the loop without a window at a fixed frame time of 1/60 s, so runs repeat exactly. With a
// screenshot requested it renders that one frame offscreen (SDL's offscreen driver, EGL, no display
// needed) and writes the PNG. Sound is silent: no device is opened.
class HeadlessHost {
public:
    // Returns the process exit code: 0, or 2 when the screenshot cannot be made (message on stderr).
    // `defaultSeconds` is the run length when neither frames nor seconds were given; a screenshot run
    // without them ends at the screenshot (at --at, or after `defaultSeconds`).
    // With `frameSource` (a replay) each tick takes its frame time from it, and the run lasts until
    // the source has none left (or --frames, --seconds or the screenshot end it earlier).
    static int Run(Engine& engine, const HostOptions& options, float defaultSeconds, const std::string& label,
                   const FrameSource& frameSource = {});
};

}  // namespace sf
