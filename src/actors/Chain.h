#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Scrolls the main texture of a chain material sideways; the offset wraps to 0 once above 500.
class Chain : public sf::Component {
    SF_COMPONENT(Chain, sf::Component)

    bool on = false;
    sf::AssetRef<sf::Material> chain;
    // Texture offset units per second.
    float scrollSpeed = 0.0f;

private:
    float offset = 1.0f;

public:
    void OnFrame() override;
    float currentOffset() const { return offset; }
};

}  // namespace sawfly
