#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace sf {

class Scene;
class SceneObject;
struct HostOptions;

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
        // Objects that drive or watch the game from outside it (the autoplay bot): left out of the
        // state hash of --record and --replay, since a replay plays without them.
        std::vector<Ref<SceneObject>> outsideTheGame;
    };
    // Builds the game's own content when no --demo is given. `gameArgs` are the flags the host does
    // not know (HostOptions::gameArgs); the builder throws std::invalid_argument for any it does not
    // know either, and the host then prints the usage and exits with 64.
    using ContentBuilder = std::function<ContentRun(Scene&, const std::vector<std::string>& gameArgs)>;
    // Readies a demo's scene for watching once the demo has built it (the samples give it a camera
    // and bodies when it has none).
    using DemoStager = std::function<void(Scene&)>;
    // Whether a run must keep out of the player's save: when it says yes and no data folder was
    // chosen (--data-dir or SAWFLY_DATA_DIR), the run gets a scratch folder, removed at exit.
    using ScratchDataRule = std::function<bool(const HostOptions&)>;
    // What the program is made of besides the engine: the game's content and its flags' usage
    // lines, how demos are staged, which runs use scratch data, and the id of its build (BuildIdOf),
    // which a replay must match.
    struct Game {
        ContentBuilder content;
        const char* usage = "";
        DemoStager stageDemo;
        ScratchDataRule usesScratchData;
        std::function<std::string()> buildId;
    };
    static int Main(int argc, char** argv, const Game& game);
    // `--check-scene FILE`: reads the scene file and builds its objects in a world of their own
    // without running a hook; writes each error, or "ok", as a line to `out`. Returns 0 for a good
    // file, 1 otherwise.
    static int CheckScene(const std::string& file, std::FILE* out);
};

}  // namespace sf
