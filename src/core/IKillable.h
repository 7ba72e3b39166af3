#pragma once

namespace sawfly {

// Can be hit or cut: a killer earns KillingPoints (points).
class IKillable {
public:
    virtual ~IKillable() = default;
    virtual float KillingPoints() const = 0;
    virtual void SetKillingPoints(float points) = 0;
    // A hit that costs a life (harmful collectables).
    virtual void AttemptAKill() = 0;
    virtual void DeathAnimationCallback() = 0;
};

}  // namespace sawfly
