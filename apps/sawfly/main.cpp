// sawfly: the game in a window, or headless (--help lists the flags).
#include "content/autoplay/AutoplayOptions.h"
#include "content/game/GameBuild.h"
#include "content/game/GameStartup.h"
#include "platform/app/App.h"
#include "platform/app/HostOptions.h"
#include "samples/kit/DemoStage.h"

int main(int argc, char** argv) {
    sf::App::Game game;
    game.content = &sawfly::StartGame;
    game.usage = sawfly::AutoplayOptions::Usage();
    game.stageDemo = &sf::StageDemoScene;
    game.buildId = &sawfly::GameBuildId;
    // The bot resets and plays through the progress it runs on; it must not be the player's.
    game.usesScratchData = [](const sf::HostOptions& options) {
        return options.demo == "play" ||
               (options.demo.empty() && sawfly::AutoplayOptions::Requested(options.gameArgs));
    };
    return sf::App::Main(argc, argv, game);
}
