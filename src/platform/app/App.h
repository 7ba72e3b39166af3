#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sf {

class Scene;

// The `sawfly` program: parses the command line, makes the engine (data folder, settings, seed),
// builds the chosen content into the active scene (a demo, or the game's content) and runs it in the
// window or headless. Returns the process exit code; errors are reported on stderr, never thrown.
class App {
public:
    // What the game's content asks of the run it was built for.
    struct ContentRun {
        // Headless run length when neither --frames nor --seconds is given; the content may end the
        // run earlier through Engine::RequestQuit.
        float headlessSeconds = 10.0f;
        // Called after the run; its result replaces an exit code of 0.
        std::function<int()> exitCode;
    };
    // Builds the game's own content when no --demo is given. `gameArgs` are the flags the host does
    // not know (HostOptions::gameArgs); the builder throws std::invalid_argument for any it does not
    // know either, and the host then prints the usage and exits with 64.
    using ContentBuilder = std::function<ContentRun(Scene&, const std::vector<std::string>& gameArgs)>;
    // Readies a demo's scene for watching once the demo has built it (the samples give it a camera
    // and bodies when it has none).
    using DemoStager = std::function<void(Scene&)>;
    // `gameUsage`: lines appended to the usage text for the game's own flags.
    static int Main(int argc, char** argv, const ContentBuilder& content, const char* gameUsage = "",
                    const DemoStager& stageDemo = {});
    // `--check-scene FILE`: reads the scene file and builds its objects in a world of their own
    // without running a hook; writes each error, or "ok", as a line to `out`. Returns 0 for a good
    // file, 1 otherwise.
    static int CheckScene(const std::string& file, std::FILE* out);
};

}  // namespace sf
