/*
 * Sets up a run in a fixed order: the build list, the persistent feel object, the optional
 * autoplay bot, then the load of scene 0. The objects made here are marked persistent so that they
 * outlive the scene changes that follow. Failures to read the list or start the load are reported
 * and a run is still returned, while an exception from parsing the arguments passes to the caller.
 */
#include "content/game/GameStartup.h"
#include "platform/scene/Transform.h"

#include <cstdio>
#include <exception>

#include "content/autoplay/AutoplayBot.h"
#include "content/autoplay/AutoplayOptions.h"
#include "content/game/GameFeel.h"
#include "platform/base/DebugLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/SceneFile.h"

namespace sawfly {

namespace {

// Game seconds a level may take, generously: the bot gives up on a level well before this.
constexpr float kSecondsPerLevel = 300.0f;

}  // namespace

sf::App::ContentRun StartGame(sf::Scene& scene, const std::vector<std::string>& gameArgs) {
    sf::App::ContentRun run;
    sf::SceneManager& scenes = scene.manager();
    try {
        scenes.SetBuildList(sf::LoadBuildList());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: cannot start the game: %s\n", e.what());
        sf::DebugLog::LogError(std::string("cannot start the game: ") + e.what());
        return run;
    }
    // Scene 0 is the menu, so the count less one is the last level: 11 scenes give levels up to
    // 10. The build list must be set before this.
    const AutoplayOptions options = AutoplayOptions::Parse(gameArgs, scenes.sceneCountInBuildSettings() - 1);
    sf::SceneObject& feel = sf::SceneObject::Create("GameFeel");
    scenes.MakePersistent(feel);
    feel.AddComponent<GameFeel>();
    if (options.autoplay) {
        // Made inactive so that its creation hook sees the level range.
        sf::SceneObject& object = sf::SceneObject::Create("Autoplay");
        object.SetActive(false);
        scenes.MakePersistent(object);
        AutoplayBot& bot = object.AddComponent<AutoplayBot>();
        bot.firstLevel = options.firstLevel;
        bot.lastLevel = options.lastLevel;
        bot.skill = options.skill;
        object.SetActive(true);
        run.outsideTheGame.emplace_back(&object);
        // The exit-code function shares ownership of the results, so it can read them even after
        // the bot is gone.
        std::shared_ptr<AutoplayBot::Results> results = bot.results;
        // Both ends of the range count: levels 3 to 5 allow 3 * 300 = 900 seconds.
        run.headlessSeconds =
            kSecondsPerLevel * static_cast<float>(options.lastLevel - options.firstLevel + 1);
        run.exitCode = [results, reportFile = options.reportFile]() {
            // The report is written before the other checks, so an unfinished run or one with
            // errors still leaves its report.
            if (!reportFile.empty()) {
                try {
                    results->Write(reportFile);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "sawfly: cannot write the autoplay report: %s\n", e.what());
                    return 1;
                }
            }
            if (!results->finished) {
                std::fprintf(stderr, "sawfly: autoplay ended before its last level\n");
                return 1;
            }
            if (sf::DebugLog::errorCount() > 0) {
                std::fprintf(stderr, "sawfly: %zu error(s) in the debug log\n", sf::DebugLog::errorCount());
                return 1;
            }
            return 0;
        };
    }
    try {
        scenes.LoadSceneAsync(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sawfly: cannot start the game: %s\n", e.what());
        sf::DebugLog::LogError(std::string("cannot start the game: ") + e.what());
    }
    return run;
}

}  // namespace sawfly
