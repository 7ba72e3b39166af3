#pragma once

#include "platform/base/Asset.h"

namespace sf {

// Surface response of a collider. Where two surfaces touch, each value is the average of the two.
class PhysicsMaterial : public Asset {
public:
    // Coulomb friction coefficient, >= 0 (0: ice).
    float friction = 0.6f;
    // Restitution, 0 (no bounce) to 1 (keeps all its speed).
    float bounciness = 0.0f;
};

}  // namespace sf
