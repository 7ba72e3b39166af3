#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sawfly {

class LevelGenerator;

// An enemy's path: world positions derived from the level's waypoint chain when the enemy is laid
// out, kept as the enemy's own path markers (children of MyLocalWayPointsContainer) in the stored
// scene, and read back from them at the creation hook during play.
class PathGeneration : public sf::Component {
    SF_COMPONENT(PathGeneration, sf::Component)

private:
    sf::Ref<LevelGenerator> LG;

public:
    // Transform of the level's WAY_POINTS_CONTAINER; its children in order are the chain.
    sf::Ref<sf::Transform> GlobalWaypointsContainer;
    // Parent of this enemy's path markers.
    sf::Ref<sf::Transform> MyLocalWayPointsContainer;
    // The path markers, in path order.
    std::vector<sf::Ref<sf::Transform>> MyWayPointsTransforms;
    // The path in walking order, world coordinates. EnemyMovement reads this very list.
    std::vector<glm::vec3> WayPoints;
    // Debug-sphere colour of new path markers.
    sf::Color32 WaypointGizmoColor = sf::Color32(255, 255, 255);
    // Set: the path points are the chain's positions unchanged; clear: each point is scattered.
    bool STRICTLY_DEFINED_PATH = false;
    // Set: the path ends at a random waypoint of the chain's second half.
    bool RandomStopPoint = false;
    // Set: the scatter amplitude is |Movement_X_AxisBiasMinMax|; clear: the world width.
    bool WaypointDispersionFromCenterHardcoded = false;
    // Set: each generation picks a random, opaque marker colour.
    bool RandomColorForGizmos = true;
    // Number of the first chain waypoint the path uses (negative counts as 0).
    int32_t SkipFirstSeveralWaypoints = 0;
    // Scatter amplitude D in world units; every generation overwrites it.
    float Movement_X_AxisBiasMinMax = 0.0f;

    // Recalculate().
    void OnCreate() override;
    // LG = the level's active LevelGenerator; GlobalWaypointsContainer = its WAY_POINTS_CONTAINER.
    void OnStart() override;

    // Both lists again from the children of MyLocalWayPointsContainer, in child order.
    void Recalculate();
    // Authoring: appends a path built from the chain (from SkipFirstSeveralWaypoints, up to the
    // random end when RandomStopPoint is set, scattered across the chain's direction unless
    // STRICTLY_DEFINED_PATH) and one marker per point. Throws std::runtime_error when
    // GlobalWaypointsContainer or MyLocalWayPointsContainer is unset.
    void GeneratePathBasedOnWorldWaypoints();
    // Empties both lists and destroys every path marker at once.
    void ClearWaypoints();
    std::vector<glm::vec3>& ReturnWaypoints() { return WayPoints; }

    LevelGenerator* levelGenerator() const { return LG.Get(); }
};

}  // namespace sawfly
