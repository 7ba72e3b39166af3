#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class GameController;

// Base of the player and enemy characters: takes the shared GameController in its start hook.
// A deriving class that extends the start hook calls this one first.
class CharacterBehavior : public sf::Component {
    SF_COMPONENT(CharacterBehavior, sf::Component)

    void OnStart() override;

protected:
    sf::Ref<GameController> GC;
};

}  // namespace sawfly
