#pragma once

namespace sawfly {

// Can be given a life back (good collectables, final blocks).
class IRecoverable {
public:
    virtual ~IRecoverable() = default;
    virtual void Recover() = 0;
};

}  // namespace sawfly
