#pragma once

#include <vector>

#include "levels/EnemeyPerSegment.h"
#include "platform/scene/Component.h"
#include "platform/serialize/Template.h"

namespace sawfly {

class EnemyScript;
class LevelGenerator;

// The enemy spawner of a tile. Each side of EnemySpawnCountPerSegment holds spawn points (its
// children, local scale (2, 2, -2), scattered by up to D along the side's local x and z), each
// holding one enemy (its first child) whose path starts at the first waypoint after this tile's own.
//
// Play only registers what the stored scene holds (start hook). Generation and removal are layout
// operations, driven by LevelGenerator's rebuilds and callable by name.
class EnemyGeneration : public sf::Component {
    SF_COMPONENT(EnemyGeneration, sf::Component)

private:
    sf::Ref<LevelGenerator> LG;

public:
    // Carries EnemyScript, Health, PathGeneration and EnemyMovement.
    sf::TemplateRef EnemyTemplate;
    // The tile's enemies (destroyed ones stay as empty entries).
    std::vector<sf::Ref<EnemyScript>> EnemiesFromThisSegment;
    // Not used by any operation.
    sf::Ref<sf::Transform> SpawnPointContainer;
    // Sides and their enemy counts, in a fixed order.
    std::vector<EnemeyPerSegment> EnemySpawnCountPerSegment;
    // Not read by any operation.
    bool EnemyRandomGeneration = false;
    // D: scatter of spawn points around a side's origin, in the side's local units.
    float DisperssionFromTransformCenter = 0.0f;
    // The tile's spawn points.
    std::vector<sf::Ref<sf::Transform>> EnemySpawnPointTransforms;

    // Registration: both lists again from the stored spawn points, per side from the last spawn
    // point to the first. A spawn point without a child lists an empty enemy.
    void OnStart() override;

    // --- layout operations (authoring only) ---

    // Appends spawn points, enemies and their paths for every side with a positive count. With
    // `randomly`, every side gets floor(10 * r) enemies for one r uniform in [0, 1] drawn per call.
    // Throws std::runtime_error when no LevelGenerator is active, or when a side needs enemies and
    // the template is missing or this object has no TileScript.
    void GenerateEnemies(bool randomly);
    void RecalculateEnemyTransforms() {}
    // Destroys at once everything under every side, then empties both lists.
    void RemoveAllEnemies();
    // RemoveAllEnemies(), then GenerateEnemies(false).
    void RemoveClearGenerateEnemiesBasedOnCount();
};

}  // namespace sawfly
