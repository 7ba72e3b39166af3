#pragma once

#include <string>
#include <vector>

#include "platform/app/App.h"

namespace sf {
class Scene;
}

namespace sawfly {

// The game's start-up, handed to the engine host as its content: reads the build list
// (assets/build.json: the menu scene, then one scene per level) and starts loading the menu scene,
// whose shared instances then load the levels. A build list that cannot be read is reported on
// stderr and in the debug log as an error, and nothing is loaded.
//
// `gameArgs` are the game's own flags (AutoplayOptions); a bad one throws std::invalid_argument.
// With --autoplay the bot plays the chosen levels, the headless run lasts until it is done, and the
// exit code is 0 only when the bot finished and no error entry reached the debug log.
sf::App::ContentRun StartGame(sf::Scene& scene, const std::vector<std::string>& gameArgs = {});

}  // namespace sawfly
