#pragma once

#include "platform/scene/Ref.h"

namespace sf {
class Animation;
}

namespace sawfly {

// Plays its reaction to a lost life; DeathAnimationToPlay is an optional animation player.
class IDeathAnimation {
public:
    virtual ~IDeathAnimation() = default;
    virtual sf::Ref<sf::Animation> DeathAnimationToPlay() const = 0;
    virtual void SetDeathAnimationToPlay(sf::Ref<sf::Animation> animation) = 0;
    virtual void DeathAnimation() = 0;
};

}  // namespace sawfly
