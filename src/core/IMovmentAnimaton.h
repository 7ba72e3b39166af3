#pragma once

#include "core/MovementDirection.h"

namespace sawfly {

// Shows the direction of movement (tilts) each frame of steering.
class IMovmentAnimaton {
public:
    virtual ~IMovmentAnimaton() = default;
    virtual void MovementAnimation(MovementDirection _direction) = 0;
};

}  // namespace sawfly
