/*
 * Runs the touch path of a collectable: the virtual ExecuteCollectable decides, and true destroys
 * the object. The base returns false, so a plain Collectables survives a touch.
 */
#include "finale/Collectables.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(Collectables, type) {}

bool Collectables::ExecuteCollectable(sf::SceneObject& /*target*/) {
    return false;
}

void Collectables::OnOverlapBegin(sf::Collider& other) {
    if (ExecuteCollectable(other.sceneObject()))
        sf::SceneObject::Destroy(sceneObject());
}

}  // namespace sawfly
