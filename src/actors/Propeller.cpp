#include "actors/Propeller.h"

#include "actors/PropellerDebris.h"
#include "platform/render/Animation.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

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
        // Seen to go: a copy of the model flies off as the model itself is hidden. Only a model
        // that was showing is thrown, so a second loss of the same life throws nothing.
        if (renderer->enabled()) {
            const sf::SceneObject* drone = sceneObject().parent();
            const glm::vec3 centre =
                drone != nullptr ? drone->transform().position() : transform().position();
            PropellerDebris::Launch(renderer->sceneObject(), centre);
        }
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
