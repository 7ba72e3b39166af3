/*
 * Gives the direction of a light from its transform and searches the active scenes for the light
 * to use.
 */
#include "platform/render/Light.h"

#include "platform/base/EngineModule.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(Light, type) {
    type.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("shadows", &Light::shadows);
}

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Find() {
    if (!EngineModule<SceneManager>::Has())
        return nullptr;
    // Searched anew on each call, so enabling or disabling a light takes effect at once; among
    // several, the first in search order wins.
    for (Light* light : EngineModule<SceneManager>::Get().FindActiveComponents<Light>()) {
        if (light->isActiveAndEnabled())
            return light;
    }
    return nullptr;
}

}  // namespace sf
