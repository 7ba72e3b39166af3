#pragma once

#include "platform/scene/Ref.h"

namespace sf {
class Animation;
}

namespace sawfly {

// Plays its reaction to a regained life; RecoverAnimationToPlay is an optional animation player.
class IHealthRecoverAnimation {
public:
    virtual ~IHealthRecoverAnimation() = default;
    virtual sf::Ref<sf::Animation> RecoverAnimationToPlay() const = 0;
    virtual void SetRecoverAnimationToPlay(sf::Ref<sf::Animation> animation) = 0;
    virtual void HealthRecoverAnimation() = 0;
};

}  // namespace sawfly
