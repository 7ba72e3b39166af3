#pragma once

#include "platform/base/Asset.h"

namespace sf {
class PhysicsMaterial;
}

namespace sawfly {

// Offers a physics material (an asset) for its collider. No caller reads it.
class IGetSpecialColliderMaterial {
public:
    virtual ~IGetSpecialColliderMaterial() = default;
    virtual sf::AssetRef<sf::PhysicsMaterial> SpecialPhysicsMaterial() const = 0;
    virtual void SetSpecialPhysicsMaterial(sf::AssetRef<sf::PhysicsMaterial> material) = 0;
};

}  // namespace sawfly
