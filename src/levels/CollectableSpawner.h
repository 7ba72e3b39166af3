#pragma once

#include <vector>

#include "levels/EnemeyPerSegment.h"
#include "platform/scene/Component.h"
#include "platform/serialize/Template.h"

namespace sawfly {

// What the good and the harmful collectable spawners share: candidate places on a tile's sides and
// the placement rules (authoring only; the placed objects act through their own hooks during play).
class CollectableSpawner : public sf::Component {
    SF_COMPONENT(CollectableSpawner, sf::Component)

    // Candidate places; EnemyCount is a flag (non-zero: place one).
    std::vector<EnemeyPerSegment> WhereToSpawn;
    // The place chosen by the last random placement.
    EnemeyPerSegment ActiveSpawnPosition;
    // Set: one object at one random place (whatever its flag); clear: one at every flagged place.
    bool RandomPositionSpawn = false;

    // RemoveAllCollectables(), then new clones of the template, which keep the template's placement
    // as their local values under their place. Throws std::runtime_error for a missing template, or
    // a random placement without places.
    virtual void GenerateCollectable();
    // Destroys at once the first child of every place that has one.
    virtual void RemoveAllCollectables();

protected:
    // The spawner's template field.
    virtual const sf::TemplateRef& Placed() const = 0;
};

}  // namespace sawfly
