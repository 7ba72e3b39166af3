#pragma once

namespace sf {
class Scene;
}

namespace sawfly {

// The game's start-up, handed to the engine host as its content: reads the build list
// (assets/build.json: the menu scene, then one scene per level) and starts loading the menu scene,
// whose shared instances then load the levels. A build list that cannot be read is reported on
// stderr and in the debug log as an error, and nothing is loaded.
void StartGame(sf::Scene& scene);

}  // namespace sawfly
