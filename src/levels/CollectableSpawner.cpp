/*
 * Places clones of one template under the sides listed in WhereToSpawn, with the template supplied
 * by the subclass through Placed(). Each generation clears the old objects first and then takes
 * one of two paths, a single random place or the flagged places. Parenting the clone to the side
 * is the only record of it, which is why removal works through child positions.
 */
#include "levels/CollectableSpawner.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/Instantiate.h"

namespace sawfly {

SF_REGISTER(CollectableSpawner, type) {
    type.Field("WhereToSpawn", &CollectableSpawner::WhereToSpawn)
        .Field("ActiveSpawnPosition", &CollectableSpawner::ActiveSpawnPosition)
        .Field("RandomPositionSpawn", &CollectableSpawner::RandomPositionSpawn)
        .Operation("GenerateCollectable", &CollectableSpawner::GenerateCollectable)
        .Operation("RemoveAllCollectables", &CollectableSpawner::RemoveAllCollectables);
}

void CollectableSpawner::GenerateCollectable() {
    // Comes before the checks, so a call that throws below has already emptied the places.
    RemoveAllCollectables();
    const sf::TemplateRef& source = Placed();
    if (!source) {
        throw std::runtime_error(GetType().name + " on '" + sceneObject().name() + "': no template is set");
    }
    if (RandomPositionSpawn) {
        if (WhereToSpawn.empty()) {
            throw std::runtime_error(GetType().name + " on '" + sceneObject().name() +
                                     "': a random placement needs at least one place in WhereToSpawn");
        }
        // The upper bound is exclusive: four places give an index from 0 to 3. An empty list was
        // refused above because it has no valid index.
        const int a = engine().random().Range(0, static_cast<int>(WhereToSpawn.size()));
        ActiveSpawnPosition = WhereToSpawn[static_cast<size_t>(a)];
        // A chosen place without a side is still recorded in ActiveSpawnPosition, but nothing is
        // placed.
        if (sf::Transform* side = ActiveSpawnPosition.SegmentSide.Get()) {
            sf::Instantiate(*source, &side->sceneObject());
        }
        return;
    }
    for (const EnemeyPerSegment& place : WhereToSpawn) {
        sf::Transform* side = place.SegmentSide.Get();
        if (place.EnemyCount != 0 && side != nullptr) {
            sf::Instantiate(*source, &side->sceneObject());
        }
    }
}

void CollectableSpawner::RemoveAllCollectables() {
    for (const EnemeyPerSegment& place : WhereToSpawn) {
        sf::Transform* side = place.SegmentSide.Get();
        // Only child 0 goes, so a side must have no other children ahead of the placed object;
        // later children stay.
        if (side != nullptr && side->childCount() > 0) {
            sf::SceneObject::DestroyImmediate(side->GetChild(0).sceneObject());
        }
    }
}

}  // namespace sawfly
