#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// On a cuttable character: swaps its animated representation for the static, cuttable mesh just
// before the blade slices it.
class MeshInformation : public sf::Component {
    SF_COMPONENT(MeshInformation, sf::Component)

    // The static mesh's renderer; normally disabled while the character is animated.
    sf::Ref<sf::MeshRenderer> Main;
    // The animated, skinned representation.
    sf::Ref<sf::SceneObject> AnimatiedSkinned;

    // Deactivates AnimatiedSkinned and enables Main (each only when set).
    void Switch();
};

}  // namespace sawfly
