#pragma once

#include "core/IDeathAnimation.h"
#include "core/IHealthRecoverAnimation.h"
#include "platform/render/Animation.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilder.h"

namespace sawfly {

// The optional animations a component plays when a life is lost or regained; steps that play them
// are skipped while they are empty. Components that react to both derive from this and register the
// two fields with AddFields, where their files list them.
class LifeAnimations : public IDeathAnimation, public IHealthRecoverAnimation {
public:
    sf::Ref<sf::Animation> DeathAnimationToPlay() const override { return deathAnimationToPlay_; }
    void SetDeathAnimationToPlay(sf::Ref<sf::Animation> animation) override {
        deathAnimationToPlay_ = animation;
    }
    sf::Ref<sf::Animation> RecoverAnimationToPlay() const override { return recoverAnimationToPlay_; }
    void SetRecoverAnimationToPlay(sf::Ref<sf::Animation> animation) override {
        recoverAnimationToPlay_ = animation;
    }

    // The fields "DeathAnimationToPlay" and "RecoverAnimationToPlay", in that order.
    template <class T>
    static void AddFields(sf::TypeBuilder<T>& type) {
        using Clip = sf::Ref<sf::Animation> T::*;
        type.Field("DeathAnimationToPlay", static_cast<Clip>(&LifeAnimations::deathAnimationToPlay_))
            .Field("RecoverAnimationToPlay", static_cast<Clip>(&LifeAnimations::recoverAnimationToPlay_));
    }

protected:
    LifeAnimations() = default;
    ~LifeAnimations() override = default;

    sf::Animation* deathClip() const { return deathAnimationToPlay_.Get(); }
    sf::Animation* recoverClip() const { return recoverAnimationToPlay_.Get(); }

private:
    sf::Ref<sf::Animation> deathAnimationToPlay_;
    sf::Ref<sf::Animation> recoverAnimationToPlay_;
};

}  // namespace sawfly
