#include "platform/render/Light.h"

#include "platform/runtime/Engine.h"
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
    if (!Engine::HasCurrent())
        return nullptr;
    for (Light* light : Engine::Current().scenes().FindActiveComponents<Light>()) {
        if (light->isActiveAndEnabled())
            return light;
    }
    return nullptr;
}

}  // namespace sf
