#pragma once

namespace sawfly {

// Books the points of a kill (the player through its blade).
class ICanKill {
public:
    virtual ~ICanKill() = default;
    virtual void Kill(float score) = 0;
};

}  // namespace sawfly
