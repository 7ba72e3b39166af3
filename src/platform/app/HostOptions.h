#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sf {

// What `sawfly` was asked to do, from its command line.
struct HostOptions {
    bool headless = false;
    // Frames to run headless (0: use `seconds`, or the demo's own length).
    int frames = 0;
    float seconds = 0.0f;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    // Empty: the game's own scenes (for now a placeholder scene).
    std::string demo;
    // Headless screenshot: written after `at` seconds at `width` x `height`.
    std::string screenshot;
    float at = 0.0f;
    int width = 0;
    int height = 0;
    bool gizmos = false;
    // Samples per pixel of multisampling; unset: the renderer's choice for the GPU (none on a
    // software rasteriser, 4 on a real GPU).
    std::optional<int> msaa;
    // Frame statistics: a line over the frame in the window, a summary on stdout at exit.
    bool stats = false;
    bool vsync = true;
    int targetFrameRate = 60;
    // Browser: the canvas is drawn at the device pixel ratio up to this many pixels per CSS pixel.
    // Software WebGL on a 2x screen draws 810x1440 (1.5) or 1080x1920 (2) at a third of the frame
    // rate of 540x960, so the default is 1.
    float maxPixelRatio = 1.0f;
    bool help = false;
    // Non-empty: check this scene file (load it without running it) and exit.
    std::string checkScene;
    // Non-empty: write what the run needs to be repeated to this file (ReplayRecorder).
    std::string record;
    // Non-empty: play this recording back instead of taking input (ReplayPlayer).
    std::string replay;
    // Flags the host does not know, each followed by its value when the next argument is not a flag,
    // in command-line order: the game's own flags, for the content builder to parse.
    std::vector<std::string> gameArgs;

    // Throws std::invalid_argument naming the flag for a bad value or a stray argument that is no flag.
    static HostOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace sf
