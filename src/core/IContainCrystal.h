#pragma once

namespace sawfly {

// Carries a crystal: bonus points for the killer and a collect animation.
class IContainCrystal {
public:
    virtual ~IContainCrystal() = default;
    virtual float CrystalScore() const = 0;
    virtual void SetCrystalScore(float points) = 0;
    virtual void PlayCrystalCollectAnimation() = 0;
};

}  // namespace sawfly
