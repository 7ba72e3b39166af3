/*
 * Fills the sides of a tile with enemies, one per spawn point, and tracks them in two lists.
 * EnemySpawnPointTransforms and EnemiesFromThisSegment run in parallel: generation and OnStart add
 * one entry to each per spawn point, and removal empties both. Generation depends on the
 * LevelGenerator for the waypoint chain and for the number of waypoints an enemy skips, so the
 * tiles and markers must be in place before enemies are generated.
 */
#include "levels/EnemyGeneration.h"

#include <cmath>
#include <stdexcept>

#include "actors/EnemyScript.h"
#include "levels/LevelGenerator.h"
#include "levels/PathGeneration.h"
#include "levels/TileScript.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/Instantiate.h"

namespace sawfly {

SF_REGISTER(EnemyGeneration, type) {
    type.Field("EnemyTemplate", &EnemyGeneration::EnemyTemplate)
        .Field("EnemiesFromThisSegment", &EnemyGeneration::EnemiesFromThisSegment)
        .Field("SpawnPointContainer", &EnemyGeneration::SpawnPointContainer)
        .Field("EnemySpawnCountPerSegment", &EnemyGeneration::EnemySpawnCountPerSegment)
        .Field("EnemyRandomGeneration", &EnemyGeneration::EnemyRandomGeneration)
        .Field("DisperssionFromTransformCenter", &EnemyGeneration::DisperssionFromTransformCenter)
        .Field("EnemySpawnPointTransforms", &EnemyGeneration::EnemySpawnPointTransforms)
        .Operation("GenerateEnemies", &EnemyGeneration::GenerateEnemies)
        .Operation("RemoveAllEnemies", &EnemyGeneration::RemoveAllEnemies)
        .Operation("RemoveClearGenerateEnemiesBasedOnCount",
                   &EnemyGeneration::RemoveClearGenerateEnemiesBasedOnCount);
}

namespace {

// Enemies under a spawn point show at twice their size, mirrored along z.
constexpr glm::vec3 kSpawnPointScale(2.0f, 2.0f, -2.0f);

// Looks the generator up in the loaded scenes and throws instead of returning null, so callers can
// use the result directly.
LevelGenerator& ActiveLevelGenerator(const sf::SceneObject& tile) {
    LevelGenerator* found = sf::Engine::Current().scenes().FindActiveComponent<LevelGenerator>();
    if (found == nullptr) {
        throw std::runtime_error("EnemyGeneration on '" + tile.name() + "': no active LevelGenerator");
    }
    return *found;
}

}  // namespace

void EnemyGeneration::OnStart() {
    // Both lists are registered fields and may arrive filled from the stored scene; without
    // clearing, the spawn points would be listed twice.
    EnemySpawnPointTransforms.clear();
    EnemiesFromThisSegment.clear();
    for (const EnemeyPerSegment& side : EnemySpawnCountPerSegment) {
        sf::Transform* origin = side.SegmentSide.Get();
        if (origin == nullptr) {
            continue;
        }
        for (size_t i = origin->childCount(); i-- > 0;) {
            sf::Transform& spawnPoint = origin->GetChild(i);
            // The enemy is expected as the first child. A spawn point without one, or whose first
            // child has no EnemyScript, adds a null entry, which keeps the two lists aligned.
            EnemyScript* enemy =
                spawnPoint.childCount() > 0 ? spawnPoint.GetChild(0).GetComponent<EnemyScript>() : nullptr;
            EnemiesFromThisSegment.emplace_back(enemy);
            EnemySpawnPointTransforms.emplace_back(&spawnPoint);
        }
    }
}

void EnemyGeneration::GenerateEnemies(bool randomly) {
    if (!LG) {
        LG = &ActiveLevelGenerator(sceneObject());
    }
    sf::Random& random = engine().random();
    // One draw serves the whole call, so the sides share the same count: 0.37 gives 3 enemies per
    // side, and a draw below 0.1 gives none. Without `randomly` the generator is left untouched
    // here.
    const int32_t randomCount = randomly ? static_cast<int32_t>(std::floor(random.Value() * 10.0f)) : 0;
    const float d = DisperssionFromTransformCenter;
    for (const EnemeyPerSegment& side : EnemySpawnCountPerSegment) {
        const int32_t count = randomly ? randomCount : side.EnemyCount;
        sf::Transform* origin = side.SegmentSide.Get();
        if (count <= 0 || origin == nullptr) {
            continue;
        }
        // Checked only once a side needs enemies, so a tile with zero counts may lack a template
        // and a TileScript. The check precedes the first spawn point, so a missing template leaves
        // nothing half built.
        if (!EnemyTemplate) {
            throw std::runtime_error("EnemyGeneration on '" + sceneObject().name() +
                                     "': EnemyTemplate is not set");
        }
        const TileScript* tile = GetComponent<TileScript>();
        if (tile == nullptr) {
            throw std::runtime_error("EnemyGeneration on '" + sceneObject().name() +
                                     "': the tile has no TileScript");
        }
        for (int32_t k = 0; k < count; ++k) {
            sf::SceneObject& spawnPoint = sf::SceneObject::Create("SpawnPoint", &origin->sceneObject());
            spawnPoint.transform().SetLocalScale(kSpawnPointScale);
            // The scatter is a square, not a circle: with d at 3, dx and dz each lie within 3 of
            // the side's origin, and a corner is about 4.2 away.
            const float dx = random.Range(-d, d);
            const float dz = random.Range(-d, d);
            spawnPoint.transform().SetLocalPosition(glm::vec3(dx, 0.0f, dz));
            EnemySpawnPointTransforms.emplace_back(&spawnPoint.transform());

            sf::SceneObject& enemy = sf::Instantiate(*EnemyTemplate, &spawnPoint);
            EnemiesFromThisSegment.emplace_back(enemy.GetComponent<EnemyScript>());
            if (PathGeneration* path = enemy.GetComponent<PathGeneration>()) {
                sf::SceneObject* chain = ActiveLevelGenerator(sceneObject()).WAY_POINTS_CONTAINER.Get();
                path->GlobalWaypointsContainer = chain != nullptr ? &chain->transform() : nullptr;
                // The count includes this tile's own waypoints. If the tiles up to this one have 3
                // and 4, the enemy skips 7 and starts on the next tile's first. Container and
                // count are both set before the path is generated.
                path->SkipFirstSeveralWaypoints = LG->ReturnNumberOfWayPointsTillSpecifiedOne(*tile);
                path->GeneratePathBasedOnWorldWaypoints();
            }
        }
    }
}

void EnemyGeneration::RemoveAllEnemies() {
    for (const EnemeyPerSegment& side : EnemySpawnCountPerSegment) {
        if (sf::Transform* origin = side.SegmentSide.Get()) {
            // Ends only because DestroyImmediate lowers childCount at once; a deferred destroy
            // would loop forever. Whatever else is parented to the side goes too.
            while (origin->childCount() > 0) {
                sf::SceneObject::DestroyImmediate(origin->GetChild(origin->childCount() - 1).sceneObject());
            }
        }
    }
    EnemySpawnPointTransforms.clear();
    EnemiesFromThisSegment.clear();
}

void EnemyGeneration::RemoveClearGenerateEnemiesBasedOnCount() {
    // Generation appends, so without this step the old enemies would stay beside the new ones.
    RemoveAllEnemies();
    GenerateEnemies(false);
}

}  // namespace sawfly
