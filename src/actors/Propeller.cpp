#include "actors/Propeller.h"

namespace sawfly {

SF_REGISTER(Propeller, type) {
    type.Field("DeathAnimationToPlay", &Propeller::deathAnimationToPlay_)
        .Field("RecoverAnimationToPlay", &Propeller::recoverAnimationToPlay_)
        .Field("MyRenderer", &Propeller::MyRenderer)
        .Field("MyParticleSystem", &Propeller::MyParticleSystem)
        .Operation("DeathAnimation", &Propeller::DeathAnimation)
        .Operation("HealthRecoverAnimation", &Propeller::HealthRecoverAnimation);
}

void Propeller::DeathAnimation() {
    if (sf::Renderer* renderer = MyRenderer.Get()) {
        renderer->SetEnabled(false);
    }
    if (sf::ParticleSystem* effect = MyParticleSystem.Get()) {
        effect->Play();
    }
    if (sf::Animation* clip = deathAnimationToPlay_.Get()) {
        clip->Play();
    }
}

void Propeller::HealthRecoverAnimation() {
    if (sf::Renderer* renderer = MyRenderer.Get()) {
        renderer->SetEnabled(true);
    }
    if (sf::ParticleSystem* effect = MyParticleSystem.Get()) {
        effect->Stop();
    }
    if (sf::Animation* clip = recoverAnimationToPlay_.Get()) {
        clip->Play();
    }
}

}  // namespace sawfly
