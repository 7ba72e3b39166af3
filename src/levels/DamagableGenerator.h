#pragma once

#include "levels/CollectableSpawner.h"

namespace sawfly {

// Places harmful collectables on a tile's sides.
class DamagableGenerator : public CollectableSpawner {
    SF_COMPONENT(DamagableGenerator, CollectableSpawner)

    // What is placed: a template carrying a Collectables component.
    sf::TemplateRef BaddyTemplate;

protected:
    const sf::TemplateRef& Placed() const override { return BaddyTemplate; }
};

}  // namespace sawfly
