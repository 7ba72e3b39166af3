#pragma once

#include "platform/scene/Component.h"

namespace sf {
class Collider;
class SceneObject;
}  // namespace sf

namespace sawfly {

// Base of everything that does something to whoever touches it. Two paths reach the effect: the
// collectable's own trigger volume (OnOverlapBegin) and the blade, which calls ExecuteCollectable
// with the player object when it leaves a collectable.
class Collectables : public sf::Component {
    SF_COMPONENT(Collectables, sf::Component)

    // Applies the effect to `target`; true when it applied. The base applies nothing.
    virtual bool ExecuteCollectable(sf::SceneObject& target);
    // Destroys this collectable's object (end of frame) when the effect applied to the other
    // collider's object.
    void OnOverlapBegin(sf::Collider& other) override;
};

}  // namespace sawfly
