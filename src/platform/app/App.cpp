/*
 * Turns a command line into one run of the engine and an exit code. Main answers the information
 * requests first, then checks the flags, chooses a data folder, configures the engine, builds a
 * demo or the game's content, and hands over to the window or headless host. The ReplaySession
 * goes along in a fixed order: Load before the engine exists, BeforeContent and AfterContent
 * around the building, Finish at the end. Bad usage returns 64, other failures caught here return
 * 1.
 */
#include "platform/app/App.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/app/HeadlessHost.h"
#include "platform/app/HostOptions.h"
#include "platform/app/ReplaySession.h"
#include "platform/app/WindowHost.h"
#include "platform/base/ScratchFolder.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/serialize/SceneFile.h"

namespace sf {

namespace {

void ListDemos(std::FILE* out) {
    std::fprintf(out, "demos:\n");
    for (const DemoInfo* demo : DemoRegistry::All()) {
        // Names are padded to 16 characters to line up the descriptions; a longer name is printed
        // whole and only shifts its line.
        std::fprintf(out, "  %-16s %s\n", demo->name.c_str(), demo->description.c_str());
    }
}

std::filesystem::path PreferencePath() {
    char* path = SDL_GetPrefPath("Sawfly", "sawfly");
    if (path == nullptr)
        return {};
    // SDL allocates the string, so it is copied into the path before being freed. When SDL has no
    // folder to offer, the result is an empty path.
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

// An empty flag value or an empty environment variable counts as no choice.
bool DataFolderChosen(const HostOptions& options) {
    if (options.dataDir && !options.dataDir->empty())
        return true;
    const char* env = std::getenv("SAWFLY_DATA_DIR");
    return env != nullptr && *env != '\0';
}

}  // namespace

// Prints one error per line, or "ok" when there are none, and returns 1 or 0 to match, so scripts
// can rely on the exit code alone.
int App::CheckScene(const std::string& file, std::FILE* out) {
    const std::vector<std::string> errors = CheckSceneFile(file);
    for (const std::string& error : errors)
        std::fprintf(out, "%s\n", error.c_str());
    if (errors.empty())
        std::fprintf(out, "ok\n");
    return errors.empty() ? 0 : 1;
}

// The callbacks content, stageDemo, buildId and usesScratchData may be left empty, and each is
// tested before use. The usage text is printed with %s and must not be null.
int App::Main(int argc, char** argv, const Game& game) {
    const ContentBuilder& content = game.content;
    const char* gameUsage = game.usage;
    const DemoStager& stageDemo = game.stageDemo;
    HostOptions options;
    try {
        options = HostOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: %s\n%s%s", e.what(), HostOptions::Usage(), gameUsage);
        return 64;
    }
    // Help, the scene check and the demo list return before the leftover flags are examined, so an
    // unknown game flag does not stop them.
    if (options.help) {
        std::printf("%s%s", HostOptions::Usage(), gameUsage);
        ListDemos(stdout);
        return 0;
    }
    if (!options.checkScene.empty())
        return CheckScene(options.checkScene, stdout);
    if (options.demo == "list") {
        ListDemos(stdout);
        return 0;
    }
    const DemoInfo* demo = nullptr;
    // Leftover arguments are meant for the game's content. With a demo chosen, or no content to
    // read them, nobody would, so the first one is reported as unknown.
    if (!options.gameArgs.empty() && (!options.demo.empty() || !content)) {
        std::fprintf(stderr, "sawfly: unknown flag '%s'\n%s", options.gameArgs.front().c_str(),
                     HostOptions::Usage());
        return 64;
    }
    if (!options.demo.empty()) {
        demo = DemoRegistry::Find(options.demo);
        if (demo == nullptr) {
            std::fprintf(stderr, "sawfly: no demo named '%s'\n", options.demo.c_str());
            ListDemos(stderr);
            return 64;
        }
    }
    if (const std::string problem = ReplaySession::CheckFlags(options, demo != nullptr); !problem.empty()) {
        std::fprintf(stderr, "sawfly: %s\n", problem.c_str());
        return 64;
    }
    // The same id goes to Load and to AfterContent, so a recording and its replay are identified
    // the same way.
    const std::string buildId = game.buildId ? game.buildId() : "unversioned";
    auto session = std::make_shared<ReplaySession>();
    if (!options.replay.empty()) {
        try {
            session->Load(options.replay, buildId);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sawfly: %s\n", e.what());
            return 1;
        }
    }
    if (!options.screenshot.empty() && !options.headless) {
        // A screenshot is always rendered offscreen at a fixed frame time, so it repeats exactly.
        options.headless = true;
    }

    std::filesystem::path dataFolder;
    // Declared ahead of the engine, so on an early return the engine is destroyed before the
    // folder it may be using.
    std::optional<ScratchFolder> scratch;
    try {
        // A replay starts from the progress it recorded and must not write over the player's.
        const bool scratchRun = session->replaying() ? !(options.dataDir && !options.dataDir->empty())
                                                     : !DataFolderChosen(options) && game.usesScratchData &&
                                                           game.usesScratchData(options);
        // A replay looks only at the --data-dir flag: with just SAWFLY_DATA_DIR set it still gets
        // a scratch folder. Any other run gets one only if neither the flag nor the variable names
        // a folder and the game asks for it.
        if (scratchRun) {
            scratch.emplace("sawfly-scratch");
            dataFolder = scratch->path();
            std::fprintf(stderr,
                         "sawfly: this run keeps no progress (a scratch data folder, removed at exit; "
                         "--data-dir keeps it)\n");
        } else {
            dataFolder = SettingsStore::ResolveDataFolder(options.dataDir, PreferencePath());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: data folder: %s\n", e.what());
        return 1;
    }
    EngineConfig config;
    config.settingsFile = dataFolder / "settings.json";
    config.dataFolder = dataFolder;
    if (options.seed)
        config.randomSeed = *options.seed;
    // Assigned after the --seed value so that a recorded seed wins: with 7 given and 42 recorded,
    // the engine starts from 42.
    if (const std::optional<uint32_t> recorded = session->recordedSeed())
        config.randomSeed = *recorded;
    // A recorded run must load as its replay will, whatever the frame times.
    config.deterministicLoads = options.headless || !options.record.empty() || session->replaying();
    auto engine = std::make_unique<Engine>(config);
    // A seeded run repeats: the seeds the game would take from the clock come from --seed too.
    if (options.seed)
        engine->clockSeeds().DeriveFrom(*options.seed);
    // Has to come before any content is built, while the new engine is still untouched by the demo
    // or the game.
    session->BeforeContent(*engine);

    Scene& scene = engine->scenes().activeScene();
    std::string label = "game";
    float defaultSeconds = 10.0f;
    ContentRun run;
    if (demo != nullptr) {
        // The callback prints a demo's lines only in headless runs; with a window they are
        // dropped.
        DemoContext context{scene, [headless = options.headless](const std::string& line) {
                                if (headless)
                                    std::printf("  %s\n", line.c_str());
                            }};
        try {
            demo->build(context);
            if (stageDemo)
                stageDemo(scene);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sawfly: demo '%s' failed to build: %s\n", demo->name.c_str(), e.what());
            return 1;
        }
        label = "demo '" + demo->name + "'";
        defaultSeconds = demo->headlessSeconds;
    } else if (content) {
        try {
            run = content(scene, options.gameArgs);
        } catch (const std::invalid_argument& e) {
            // An invalid_argument from the content means its arguments were bad, so it is answered
            // with the usage text and 64, whereas a demo that fails to build returns 1.
            std::fprintf(stderr, "sawfly: %s\n%s%s", e.what(), HostOptions::Usage(), gameUsage);
            return 64;
        }
        defaultSeconds = run.headlessSeconds;
    }
    try {
        // Passes config.randomSeed rather than the flag, because it holds the seed in effect after
        // the recorded one has been applied.
        session->AfterContent(*engine, options, buildId, config.randomSeed, run.outsideTheGame);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: %s\n", e.what());
        return 1;
    }
    // The session's Finish hashes the end state and lets go of the engine; in the browser the
    // callback, and so the session, outlive it.
    WindowHost::Finish finish = [exitCode = run.exitCode, session](int code) {
        // The content's own exit code is asked for only when the host ended with 0, so it cannot
        // cover up a host failure.
        if (code == 0 && exitCode)
            code = exitCode();
        // The engine is looked up here instead of captured, because a windowed run moves its
        // ownership into WindowHost.
        return session->Finish(Engine::Current(), code);
    };
    if (!options.headless)
        return WindowHost::Run(std::move(engine), options, std::move(finish), session->frameSource());
    // In a headless run the engine stays owned here, so finish can still read its end state before
    // the reset below.
    const int code =
        finish(HeadlessHost::Run(*engine, options, defaultSeconds, label, session->frameSource()));
    // The engine goes first, so whatever it releases through SDL is released before SDL shuts
    // down.
    engine.reset();
    SDL_Quit();
    return code;
}

}  // namespace sf
