#pragma once

namespace sawfly {

// Holds energy handed to whoever cuts or collects it.
class IContainEnergy {
public:
    virtual ~IContainEnergy() = default;
    virtual float EnergyAmount() const = 0;
    virtual void SetEnergyAmount(float energy) = 0;
};

}  // namespace sawfly
