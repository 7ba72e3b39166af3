/*
 * Turns the level's shared waypoint chain into one enemy's own path and stores it as marker
 * objects. Generation appends positions and markers in step, so ClearWaypoints must run first when
 * a path is to be replaced rather than extended. Recalculate rebuilds both lists from the markers
 * alone, which is how the creation hook recovers the path without the chain or any randomness.
 */
#include "levels/PathGeneration.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/GlobalVariables.h"
#include "levels/GizmoDrawerScript.h"
#include "levels/LevelGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(PathGeneration, type) {
    type.Field("GlobalWaypointsContainer", &PathGeneration::GlobalWaypointsContainer)
        .Field("MyLocalWayPointsContainer", &PathGeneration::MyLocalWayPointsContainer)
        .Field("MyWayPointsTransforms", &PathGeneration::MyWayPointsTransforms)
        .Field("WayPoints", &PathGeneration::WayPoints)
        .Field("WaypointGizmoColor", &PathGeneration::WaypointGizmoColor)
        .Field("STRICTLY_DEFINED_PATH", &PathGeneration::STRICTLY_DEFINED_PATH)
        .Field("RandomStopPoint", &PathGeneration::RandomStopPoint)
        .Field("WaypointDispersionFromCenterHardcoded",
               &PathGeneration::WaypointDispersionFromCenterHardcoded)
        .Field("RandomColorForGizmos", &PathGeneration::RandomColorForGizmos)
        .Field("SkipFirstSeveralWaypoints", &PathGeneration::SkipFirstSeveralWaypoints)
        .Field("Movement_X_AxisBiasMinMax", &PathGeneration::Movement_X_AxisBiasMinMax)
        .Operation("Recalculate", &PathGeneration::Recalculate)
        .Operation("GeneratePathBasedOnWorldWaypoints", &PathGeneration::GeneratePathBasedOnWorldWaypoints)
        .Operation("ClearWaypoints", &PathGeneration::ClearWaypoints);
}

namespace {

// Scatter factors below this are treated as no scatter at all.
constexpr float kMinimumScatterFactor = 0.1f;

// The sign is dropped so that a stretch running backwards still gives ordered range bounds: an
// angle of pi has cosine -1 and yields 1. The cutoff also removes rounding residue, such as the
// tiny non-zero cosine of a right angle.
float ScatterFactor(float value) {
    const float magnitude = std::fabs(value);
    return magnitude < kMinimumScatterFactor ? 0.0f : magnitude;
}

}  // namespace

void PathGeneration::OnCreate() {
    Recalculate();
}

void PathGeneration::OnStart() {
    LG = engine().scenes().FindActiveComponent<LevelGenerator>();
    // When no active generator or container is found, the stored GlobalWaypointsContainer is kept.
    if (LG && LG->WAY_POINTS_CONTAINER) {
        GlobalWaypointsContainer = &LG->WAY_POINTS_CONTAINER->transform();
    }
}

void PathGeneration::Recalculate() {
    WayPoints.clear();
    MyWayPointsTransforms.clear();
    sf::Transform* container = MyLocalWayPointsContainer.Get();
    // An unset container leaves both lists empty instead of failing, unlike generation, which
    // throws.
    if (container == nullptr) {
        return;
    }
    for (size_t i = 0; i < container->childCount(); ++i) {
        sf::Transform& marker = container->GetChild(i);
        MyWayPointsTransforms.emplace_back(&marker);
        WayPoints.push_back(marker.position());
    }
}

void PathGeneration::GeneratePathBasedOnWorldWaypoints() {
    sf::Transform* chain = GlobalWaypointsContainer.Get();
    sf::Transform* markers = MyLocalWayPointsContainer.Get();
    // Both references are checked before any field, list or object changes, so a throw leaves the
    // existing path intact.
    if (chain == nullptr || markers == nullptr) {
        throw std::runtime_error(
            "PathGeneration on '" + sceneObject().name() + "': " +
            (chain == nullptr ? "GlobalWaypointsContainer" : "MyLocalWayPointsContainer") + " is not set");
    }
    sf::Random& random = engine().random();
    // The absolute value keeps the lower scatter bound below the upper one: a stored -4 becomes 4.
    Movement_X_AxisBiasMinMax = WaypointDispersionFromCenterHardcoded
                                    ? std::fabs(Movement_X_AxisBiasMinMax)
                                    : GlobalVariables::Instance().WorldWidthInUnits;
    const float d = Movement_X_AxisBiasMinMax;

    const int n = static_cast<int>(chain->childCount());
    int end = n;
    if (RandomStopPoint) {
        // The lower bound rounds up, so a chain of 5 waypoints gives at least 3. The value is an
        // exclusive end index for the loop below.
        end = random.Range(static_cast<int>(std::ceil(static_cast<float>(n) * 0.5f)), n);
    }
    if (RandomColorForGizmos) {
        WaypointGizmoColor = random.ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f).ToColor32();
    }
    if (!LG) {
        LG = engine().scenes().FindActiveComponent<LevelGenerator>();
    }

    // With 10 waypoints, a skip of 2 and an end of 7, waypoints 2 to 6 are used. A skip at or
    // beyond the end adds nothing.
    for (int i = std::max(SkipFirstSeveralWaypoints, 0); i < static_cast<int>(chain->childCount()); ++i) {
        if (i >= end) {
            continue;
        }
        const glm::vec3 p = chain->GetChild(static_cast<size_t>(i)).position();
        WayPoints.push_back(p);
        if (!STRICTLY_DEFINED_PATH) {
            // The direction comes from the chain's own positions, not from the scattered points,
            // so scatter does not build up along the path. Waypoint 0 is its own predecessor; the
            // angle is then 0 and only x scatters.
            const glm::vec3 q = chain->GetChild(static_cast<size_t>(std::max(i - 1, 0))).position();
            // The angle of the stretch from the previous waypoint, measured from +z towards +x: the
            // point moves across it, so a stretch along z scatters x and one along x scatters z.
            const float a = std::atan2(p.x - q.x, p.z - q.z);
            // For a step of (0, 12) in x and z the angle is 0, so x varies by up to d and z stays.
            // A diagonal step of (12, 12) gives about 0.71 for both factors.
            const float cx = ScatterFactor(std::cos(a));
            const float sz = ScatterFactor(std::sin(a));
            const float x = random.Range(p.x - cx * d, p.x + cx * d);
            const float z = random.Range(p.z - sz * d, p.z + sz * d);
            // Scattered points are flattened to height 0, while a strictly defined path keeps the
            // chain's height.
            WayPoints.back() = glm::vec3(x, 0.0f, z);
        }
        sf::SceneObject& marker = sf::SceneObject::Create("PathPoint", &markers->sceneObject());
        marker.transform().SetPosition(WayPoints.back());
        marker.AddComponent<GizmoDrawerScript>().GizmoColor = WaypointGizmoColor;
        MyWayPointsTransforms.emplace_back(&marker.transform());
    }
}

void PathGeneration::ClearWaypoints() {
    WayPoints.clear();
    MyWayPointsTransforms.clear();
    if (sf::Transform* container = MyLocalWayPointsContainer.Get()) {
        // The loop relies on immediate destruction to shrink the child count; a deferred destroy
        // would never let it end.
        while (container->childCount() > 0) {
            sf::SceneObject::DestroyImmediate(container->GetChild(container->childCount() - 1).sceneObject());
        }
    }
}

}  // namespace sawfly
