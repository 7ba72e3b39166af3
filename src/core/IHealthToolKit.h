#pragma once

#include <cstdint>

namespace sawfly {

// Owner of a life count that Health changes. Health adjusts Lives first, then calls the matching
// reaction, which returns the owner's lives after it; bounds are the owner's business.
class IHealthToolKit {
public:
    virtual ~IHealthToolKit() = default;
    virtual int32_t Lives() const = 0;
    virtual void SetLives(int32_t lives) = 0;
    // Reaction to a life Health has already taken away.
    virtual int32_t LoseLife() = 0;
    // Reaction to a life Health has already added.
    virtual int32_t RecoverLife() = 0;
};

}  // namespace sawfly
