#pragma once

namespace sawfly {

// Has an energy store that cuts and collectables refill.
class IHasEnergy {
public:
    virtual ~IHasEnergy() = default;
    virtual void ReplenishEnergy(float _replenishAmount) = 0;
};

}  // namespace sawfly
