#pragma once

#include "levels/CollectableSpawner.h"

namespace sawfly {

// Places good collectables on a tile's sides.
class YummiesGenerator : public CollectableSpawner {
    SF_COMPONENT(YummiesGenerator, CollectableSpawner)

    // What is placed: a template carrying a Collectables component.
    sf::TemplateRef GoodiesTemplate;

protected:
    const sf::TemplateRef& Placed() const override { return GoodiesTemplate; }
};

}  // namespace sawfly
