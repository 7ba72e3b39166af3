#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// Placed in every level scene, outside the level root: in its start hook it hands its scene and the
// root to the SceneLoadingController, then destroys its own object. The root is stored inactive, so
// nothing of the level runs until the loader activates it.
class LevelActivationUnit : public sf::Component {
    SF_COMPONENT(LevelActivationUnit, sf::Component)

    // The level's root object.
    sf::Ref<sf::SceneObject> Level;

    void OnStart() override;
};

}  // namespace sawfly
