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
        std::fprintf(out, "  %-16s %s\n", demo->name.c_str(), demo->description.c_str());
    }
}

std::filesystem::path PreferencePath() {
    char* path = SDL_GetPrefPath("Sawfly", "sawfly");
    if (path == nullptr)
        return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

bool DataFolderChosen(const HostOptions& options) {
    if (options.dataDir && !options.dataDir->empty())
        return true;
    const char* env = std::getenv("SAWFLY_DATA_DIR");
    return env != nullptr && *env != '\0';
}

}  // namespace

int App::CheckScene(const std::string& file, std::FILE* out) {
    const std::vector<std::string> errors = CheckSceneFile(file);
    for (const std::string& error : errors)
        std::fprintf(out, "%s\n", error.c_str());
    if (errors.empty())
        std::fprintf(out, "ok\n");
    return errors.empty() ? 0 : 1;
}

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
    if (!options.screenshot.empty() && !options.headless) {
        // A screenshot is always rendered offscreen at a fixed frame time, so it repeats exactly.
        options.headless = true;
    }

    std::filesystem::path dataFolder;
    std::optional<ScratchFolder> scratch;
    try {
        if (!DataFolderChosen(options) && game.usesScratchData && game.usesScratchData(options)) {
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
    config.deterministicLoads = options.headless;
    auto engine = std::make_unique<Engine>(config);

    Scene& scene = engine->scenes().activeScene();
    std::string label = "game";
    float defaultSeconds = 10.0f;
    ContentRun run;
    if (demo != nullptr) {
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
            std::fprintf(stderr, "sawfly: %s\n%s%s", e.what(), HostOptions::Usage(), gameUsage);
            return 64;
        }
        defaultSeconds = run.headlessSeconds;
    }
    WindowHost::Finish finish = [exitCode = run.exitCode](int code) {
        if (code == 0 && exitCode)
            code = exitCode();
        return code;
    };
    if (!options.headless)
        return WindowHost::Run(std::move(engine), options, std::move(finish));
    const int code = finish(HeadlessHost::Run(*engine, options, defaultSeconds, label));
    engine.reset();
    SDL_Quit();
    return code;
}

}  // namespace sf
