#pragma once

#include <vector>

#include "core/LevelInfo.h"

namespace sf {
class Scene;
}

namespace sawfly {

// The menu scene (build index 0): the seven shared instances with their scene values, the world
// borders (6 units apart) and the HUD laid out for a portrait phone (1080 x 1920 canvas units):
//   title screen      "SAWFLY", the level line, PLAY, sound and vibration toggles
//   in-game display   score, multiplier, level number, ending name, energy bar, pause
//   pause panel       resume
//   stars screen      three stars, score lines, TAKE REWARD and CONTINUE
//   game-over screen  RETRY
//   last-level panel  PLAY AGAIN (restart from level 1)
//   pop-up and loading screen
// The buttons' bindings show and hide the screens that the HUD's own operations leave alone: PLAY
// hides the title and shows the in-game display; RETRY hides the game-over screen and its camera;
// CONTINUE and PLAY AGAIN leave the title for the next PLAY. `levels` holds one description per
// level, in scene-id order.
void BuildMenuScene(sf::Scene& scene, const std::vector<LevelInfo>& levels);

}  // namespace sawfly
