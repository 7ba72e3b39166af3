#pragma once

#include "platform/scene/Ref.h"

namespace sf {
class PhysicsMaterial;
}

namespace sawfly {

// Offers a physics material for its collider. No caller reads it.
class IGetSpecialColliderMaterial {
public:
    virtual ~IGetSpecialColliderMaterial() = default;
    virtual sf::Ref<sf::PhysicsMaterial> SpecialPhysicsMaterial() const = 0;
    virtual void SetSpecialPhysicsMaterial(sf::Ref<sf::PhysicsMaterial> material) = 0;
};

}  // namespace sawfly
