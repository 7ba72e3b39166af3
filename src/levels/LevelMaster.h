#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

class GameController;

// Level wiring: takes the game controller in its start hook; PlayerDefaultSpawnPoint is scene data
// that no logic reads.
class LevelMaster : public sf::Component {
    SF_COMPONENT(LevelMaster, sf::Component)

    sf::Ref<sf::SceneObject> PlayerDefaultSpawnPoint;

    void OnStart() override;

private:
    sf::Ref<GameController> GC;
};

}  // namespace sawfly
