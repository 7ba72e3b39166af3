#pragma once

#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// Swaps one representation of an object for another while an object tagged Tag overlaps it.
class EnemySwitch : public sf::Component {
    SF_COMPONENT(EnemySwitch, sf::Component)

    // Switched on while a tagged object overlaps.
    sf::Ref<sf::CapsuleCollider> meshColToWork;
    sf::Ref<sf::MeshRenderer> meshRendToWork;
    // Switched inactive while a tagged object overlaps.
    sf::Ref<sf::SceneObject> meshRendToDisable;
    std::string Tag;

    void OnOverlapBegin(sf::Collider& other) override;
    void OnOverlapEnd(sf::Collider& other) override;
};

}  // namespace sawfly
