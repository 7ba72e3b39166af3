#include "actors/Propeller.h"

#include "platform/render/Animation.h"

namespace sawfly {

SF_REGISTER(Propeller, type) {
    AddFields(type);
    type.Field("MyRenderer", &Propeller::MyRenderer)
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
    if (sf::Animation* clip = deathClip()) {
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
    if (sf::Animation* clip = recoverClip()) {
        clip->Play();
    }
}

}  // namespace sawfly
