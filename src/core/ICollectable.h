#pragma once

namespace sawfly {

// Marker of collectable things; no class implements it.
class ICollectable {
public:
    virtual ~ICollectable() = default;
};

}  // namespace sawfly
