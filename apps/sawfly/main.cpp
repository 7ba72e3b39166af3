// sawfly: the game in a window, or headless (--help lists the flags).
#include "content/autoplay/AutoplayOptions.h"
#include "content/game/GameStartup.h"
#include "platform/app/App.h"
#include "samples/kit/DemoStage.h"

int main(int argc, char** argv) {
    return sf::App::Main(argc, argv, &sawfly::StartGame, sawfly::AutoplayOptions::Usage(),
                         &sf::StageDemoScene);
}
