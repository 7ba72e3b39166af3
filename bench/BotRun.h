#pragma once
// What the benchmarks that play the shipped game share: an engine as the headless game makes it,
// with the autoplay bot at the controls and its report lines silenced.

#include <filesystem>
#include <memory>
#include <string>

#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameStartup.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace bench {

// A fresh engine on an emptied data folder `data` (seed 7, deterministic loads) whose bot plays
// `levels` ("1", "3-5"); nothing has ticked yet.
inline std::unique_ptr<sf::Engine> StartBotRun(const std::filesystem::path& data, const std::string& levels) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    sf::EngineConfig config;
    config.settingsFile = data / "settings.json";
    config.dataFolder = data;
    config.randomSeed = 7;
    config.deterministicLoads = true;
    auto engine = std::make_unique<sf::Engine>(config);
    sawfly::StartGame(engine->scenes().activeScene(), {"--autoplay", "--levels", levels});
    if (sawfly::AutoplayBot* bot = engine->scenes().FindActiveComponent<sawfly::AutoplayBot>())
        bot->print = [](const std::string&) {};
    return engine;
}

}  // namespace bench
