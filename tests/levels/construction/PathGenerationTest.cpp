/*
 * Checks how PathGeneration turns a chain of world waypoints into an enemy's own path. Chain makes
 * the waypoints, Enemy makes a component wired to them by hand, and
 * GeneratePathBasedOnWorldWaypoints fills WayPoints together with marker objects under the enemy.
 * Strict paths are compared exactly, while scattered ones are drawn many times and checked against
 * bounds. Generating appends to the path, so the tests either read the newest entry, step through
 * the runs or use a new enemy each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "levels/GizmoDrawerScript.h"
#include "levels/construction/LayoutFixture.h"

namespace sawfly::test {
namespace {

class PathGenerationTest : public LayoutTest {
protected:
    // Registers the GlobalVariables before any path exists, as a path without a hardcoded
    // amplitude takes the world width of 6 from it.
    PathGenerationTest() { Globals(); }

    // A waypoint chain: children of one container at the given world positions.
    sf::Transform& Chain(const std::vector<glm::vec3>& points) {
        sf::SceneObject& container = Make("Chain");
        for (const glm::vec3& p : points) {
            Make("WayPoint", &container).transform().SetPosition(p);
        }
        return container.transform();
    }
    // Sets both containers directly, so a path can be generated without a level in the scene and
    // before any start hook has run.
    PathGeneration& Enemy(sf::Transform& chain) {
        sf::SceneObject& enemy = Make("Enemy");
        sf::SceneObject& markers = Make("Path", &enemy);
        PathGeneration& path = enemy.AddComponent<PathGeneration>();
        path.MyLocalWayPointsContainer = &markers.transform();
        path.GlobalWaypointsContainer = &chain;
        return path;
    }
    // The range is half open: from 2 to 5 gives the waypoints 2, 3 and 4.
    static std::vector<glm::vec3> ChainPositions(sf::Transform& chain, size_t from, size_t to) {
        std::vector<glm::vec3> result;
        for (size_t i = from; i < to; ++i) {
            result.push_back(chain.GetChild(i).position());
        }
        return result;
    }
};

TEST_F(PathGenerationTest, StrictPathIsTheChainFromTheSkippedWaypointOnHeightsIncluded) {
    sf::Transform& chain = Chain({{0, 1, 0}, {1, 2, 4}, {2, 3, 8}, {3, 4, 12}, {4, 5, 16}});
    PathGeneration& path = Enemy(chain);
    path.STRICTLY_DEFINED_PATH = true;
    // Skipping 2 of 5 waypoints leaves 3, and their heights 3, 4 and 5 must come through unchanged
    // because the path is strict.
    path.SkipFirstSeveralWaypoints = 2;
    path.GeneratePathBasedOnWorldWaypoints();
    EXPECT_EQ(path.WayPoints, ChainPositions(chain, 2, 5));
    ASSERT_EQ(path.MyWayPointsTransforms.size(), 3u);
    ASSERT_EQ(path.MyLocalWayPointsContainer->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The markers, their transforms in the list and the positions in WayPoints run in
        // parallel, so the same index must mean the same point in all three.
        EXPECT_EQ(path.MyWayPointsTransforms[i].Get(), &path.MyLocalWayPointsContainer->GetChild(i));
        EXPECT_EQ(path.MyWayPointsTransforms[i]->position(), path.WayPoints[i]);
        GizmoDrawerScript* gizmo = path.MyWayPointsTransforms[i]->GetComponent<GizmoDrawerScript>();
        ASSERT_NE(gizmo, nullptr);
        EXPECT_EQ(gizmo->GizmoColor, path.WaypointGizmoColor);
    }
}

// One direction of travel and the share of the amplitude D by which a point may move on each axis.
struct ScatterCase {
    const char* name;
    glm::vec3 direction;  // from the previous chain waypoint to the scattered one
    float xFactor;        // expected bound of |x' - x| / D (0: x kept exactly)
    float zFactor;
};

TEST_F(PathGenerationTest, ScatterMovesAPointAcrossTheDirectionOfItsStretch) {
    // The x part of a unit direction whose z part is 0.09 or 0.1, so the cosine to the z axis
    // lands just below and exactly on the limit where x scatter starts.
    const float c09 = std::sqrt(1.0f - 0.09f * 0.09f);
    const float c10 = std::sqrt(1.0f - 0.1f * 0.1f);
    // The x scatter shrinks with the z part of the direction and the z scatter with its x part.
    // With D = 2, travel along z allows 2 in x and none in z, and at 45 degrees both are held to
    // about 1.41. A cosine of 0.1 allows 0.2 in x, while 0.09 allows none at all.
    const ScatterCase cases[] = {
        {"along +z", {0, 0, 6}, 1.0f, 0.0f},
        {"along -z", {0, 0, -6}, 1.0f, 0.0f},
        {"along +x", {6, 0, 0}, 0.0f, 1.0f},
        {"at 45 degrees", {6, 0, 6}, std::sqrt(0.5f), std::sqrt(0.5f)},
        {"|cos| 0.09: no x scatter", {6 * c09, 0, 6 * 0.09f}, 0.0f, 1.0f},
        {"|cos| 0.1: scatter 0.1 D", {6 * c10, 0, 6 * 0.1f}, 0.1f, 1.0f},
    };
    const float d = 2.0f;
    for (const ScatterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The height of 3 makes the check for height 0 below meaningful: the chain's height is
        // dropped, not copied.
        const glm::vec3 start(0.0f, 3.0f, 0.0f);
        sf::Transform& chain = Chain({start, start + c.direction});
        const glm::vec3 p = chain.GetChild(1).position();
        PathGeneration& path = Enemy(chain);
        path.WaypointDispersionFromCenterHardcoded = true;
        path.Movement_X_AxisBiasMinMax = d;
        // Leaves only the second waypoint, so each run appends one point and back() is the newest
        // draw.
        path.SkipFirstSeveralWaypoints = 1;
        float widestX = 0.0f;
        float widestZ = 0.0f;
        for (int run = 0; run < 200; ++run) {
            path.GeneratePathBasedOnWorldWaypoints();
            const glm::vec3 q = path.WayPoints.back();
            EXPECT_EQ(q.y, 0.0f) << "scattered points have height 0";
            widestX = std::max(widestX, std::fabs(q.x - p.x));
            widestZ = std::max(widestZ, std::fabs(q.z - p.z));
        }
        const float eps = 1e-4f;
        EXPECT_LE(widestX, c.xFactor * d + eps);
        EXPECT_LE(widestZ, c.zFactor * d + eps);
        // If the draws are even over the range, the chance that 200 of them all stay under 80 % is
        // 0.8 to the power of 200, practically zero. Subtracting eps lets the strict comparison
        // also hold when the factor and the result are both 0.
        EXPECT_GT(widestX, c.xFactor * d * 0.8f - eps) << "the draws span the range";
        EXPECT_GT(widestZ, c.zFactor * d * 0.8f - eps);
        // A factor of 0 means the coordinate is left alone, so this is exact and not just within
        // eps.
        if (c.xFactor == 0.0f) {
            EXPECT_EQ(widestX, 0.0f);
        }
        if (c.zFactor == 0.0f) {
            EXPECT_EQ(widestZ, 0.0f);
        }
    }
}

TEST_F(PathGenerationTest, TheFirstWaypointOfTheChainScattersAsAStretchAlongZ) {
    // The chain runs along x, so a direction taken from the next waypoint would scatter z. The
    // first point has no predecessor and must scatter in x instead.
    sf::Transform& chain = Chain({{0, 0, 0}, {6, 0, 0}});
    PathGeneration& path = Enemy(chain);
    path.WaypointDispersionFromCenterHardcoded = true;
    path.Movement_X_AxisBiasMinMax = 1.0f;
    for (int run = 0; run < 50; ++run) {
        path.GeneratePathBasedOnWorldWaypoints();
    }
    // Each run appends two points, so the even indices are the first waypoints of the 50 runs.
    for (size_t i = 0; i < path.WayPoints.size(); i += 2) {
        EXPECT_EQ(path.WayPoints[i].z, 0.0f);
        EXPECT_LE(std::fabs(path.WayPoints[i].x), 1.0f);
    }
}

TEST_F(PathGenerationTest, ScatterAmplitudeIsTheStoredMagnitudeOrTheWorldWidth) {
    struct Case {
        bool hardcoded;
        float stored;
        float expected;
    };
    // A stored -2 is used as 2 when hardcoded; otherwise the stored value is ignored and the world
    // width of 6 applies.
    for (const Case c : {Case{true, -2.0f, 2.0f}, Case{true, 3.0f, 3.0f}, Case{false, -2.0f, 6.0f}}) {
        SCOPED_TRACE(c.stored);
        sf::Transform& chain = Chain({{0, 0, 0}, {0, 0, 4}});
        PathGeneration& path = Enemy(chain);
        path.WaypointDispersionFromCenterHardcoded = c.hardcoded;
        path.Movement_X_AxisBiasMinMax = c.stored;
        float widest = 0.0f;
        for (int run = 0; run < 100; ++run) {
            path.GeneratePathBasedOnWorldWaypoints();
            widest = std::max(widest, std::fabs(path.WayPoints.back().x));
        }
        // Generating writes the amplitude it used back into the field, so the stored sign is lost
        // after the first run.
        EXPECT_EQ(path.Movement_X_AxisBiasMinMax, c.expected);
        EXPECT_LE(widest, c.expected);
        EXPECT_GT(widest, 0.8f * c.expected);
    }
}

TEST_F(PathGenerationTest, RandomStopEndsAtAWaypointOfTheChainsSecondHalf) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 10; ++i) {
        points.emplace_back(0.0f, 0.0f, 3.0f * static_cast<float>(i));
    }
    sf::Transform& chain = Chain(points);
    std::set<size_t> lastPoints;
    for (int run = 0; run < 200; ++run) {
        // A new enemy for each run, since a second run on the same one would append and spoil the
        // size.
        PathGeneration& path = Enemy(chain);
        path.STRICTLY_DEFINED_PATH = true;
        path.RandomStopPoint = true;
        path.GeneratePathBasedOnWorldWaypoints();
        ASSERT_FALSE(path.WayPoints.empty());
        EXPECT_EQ(path.WayPoints.front(), points[0]);
        lastPoints.insert(path.WayPoints.size() - 1);
    }
    // Of the indices 0 to 9 the path may end at 4 to 8; the chain's last waypoint, 9, is not among
    // the stops. The path starts at index 0, so its size less one is the index of the stop.
    EXPECT_EQ(lastPoints, (std::set<size_t>{4, 5, 6, 7, 8}));
}

TEST_F(PathGenerationTest, RandomStopOnAOneWaypointChainKeepsIt) {
    sf::Transform& chain = Chain({{0, 0, 5}});
    PathGeneration& path = Enemy(chain);
    path.STRICTLY_DEFINED_PATH = true;
    // Half of a single waypoint leaves no range to draw from, so this guards the smallest chain
    // against an empty path.
    path.RandomStopPoint = true;
    path.GeneratePathBasedOnWorldWaypoints();
    EXPECT_EQ(path.WayPoints, (std::vector<glm::vec3>{{0, 0, 5}}));
}

TEST_F(PathGenerationTest, GeneratingTwiceAppendsASecondRun) {
    sf::Transform& chain = Chain({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
    PathGeneration& path = Enemy(chain);
    path.STRICTLY_DEFINED_PATH = true;
    path.GeneratePathBasedOnWorldWaypoints();
    // Nothing is cleared between the calls, so the points and markers of the first run stay in
    // front. A caller who wants a new path has to call ClearWaypoints first.
    path.GeneratePathBasedOnWorldWaypoints();
    std::vector<glm::vec3> once = ChainPositions(chain, 0, 3);
    std::vector<glm::vec3> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(path.WayPoints, twice);
    EXPECT_EQ(path.MyLocalWayPointsContainer->childCount(), 6u);
}

TEST_F(PathGenerationTest, SkippingPastTheEndAddsNothing) {
    sf::Transform& chain = Chain({{0, 0, 0}, {0, 0, 4}});
    PathGeneration& path = Enemy(chain);
    // The skip equals the chain's length, the first value at which no waypoint is left.
    path.SkipFirstSeveralWaypoints = 2;
    path.GeneratePathBasedOnWorldWaypoints();
    EXPECT_TRUE(path.WayPoints.empty());
    EXPECT_EQ(path.MyLocalWayPointsContainer->childCount(), 0u);
}

TEST_F(PathGenerationTest, FixedGizmoColourIsKeptAndARandomOneIsOpaque) {
    sf::Transform& chain = Chain({{0, 0, 0}});
    PathGeneration& fixed = Enemy(chain);
    fixed.RandomColorForGizmos = false;
    fixed.WaypointGizmoColor = sf::Color32(10, 20, 30, 40);
    fixed.GeneratePathBasedOnWorldWaypoints();
    EXPECT_EQ(fixed.WaypointGizmoColor, sf::Color32(10, 20, 30, 40));
    EXPECT_EQ(fixed.MyWayPointsTransforms[0]->GetComponent<GizmoDrawerScript>()->GizmoColor,
              sf::Color32(10, 20, 30, 40));

    // This enemy keeps the default colour settings, and only alpha is checked because the other
    // channels are random.
    PathGeneration& random = Enemy(chain);
    random.GeneratePathBasedOnWorldWaypoints();
    EXPECT_EQ(random.WaypointGizmoColor.a, 255);
}

TEST_F(PathGenerationTest, RecalculateReadsThePathBackFromTheMarkers) {
    sf::Transform& chain = Chain({{0, 0, 0}, {0, 0, 4}});
    PathGeneration& path = Enemy(chain);
    path.Recalculate();
    EXPECT_TRUE(path.WayPoints.empty()) << "no markers, no path";

    path.STRICTLY_DEFINED_PATH = true;
    path.GeneratePathBasedOnWorldWaypoints();
    // Moves a marker but not the stored path, which still says (0, 0, 4). The clone can only show
    // (7, 0, 7) if it reads its markers again.
    path.MyLocalWayPointsContainer->GetChild(1).SetPosition(glm::vec3(7, 0, 7));
    sf::SceneObject& clone = sf::Instantiate(path.sceneObject());
    PathGeneration& copy = *clone.GetComponent<PathGeneration>();
    EXPECT_EQ(copy.WayPoints, (std::vector<glm::vec3>{{0, 0, 0}, {7, 0, 7}})) << "read at the creation hook";
    // The clone must point to its own marker and not to the one of the enemy it was made from.
    EXPECT_EQ(copy.MyWayPointsTransforms[1].Get(), &copy.MyLocalWayPointsContainer->GetChild(1));
}

TEST_F(PathGenerationTest, ClearWaypointsEmptiesTheListsAndRemovesTheMarkersAtOnce) {
    sf::Transform& chain = Chain({{0, 0, 0}, {0, 0, 4}});
    PathGeneration& path = Enemy(chain);
    path.GeneratePathBasedOnWorldWaypoints();
    path.ClearWaypoints();
    EXPECT_TRUE(path.WayPoints.empty());
    EXPECT_TRUE(path.MyWayPointsTransforms.empty());
    // Read without a frame in between, so the markers must be destroyed immediately.
    EXPECT_EQ(path.MyLocalWayPointsContainer->childCount(), 0u);
}

TEST_F(PathGenerationTest, StartHookLinksTheLevelsChain) {
    LevelGenerator& generator = BuildLevel({2});
    sf::Transform& chain = Chain({{0, 0, 0}});
    PathGeneration& path = Enemy(chain);
    // The start hook replaces the chain set by hand with the waypoint container of the level in
    // the scene.
    Tick();
    EXPECT_EQ(path.levelGenerator(), &generator);
    EXPECT_EQ(path.GlobalWaypointsContainer.Get(), &generator.WAY_POINTS_CONTAINER->transform());
}

}  // namespace
}  // namespace sawfly::test
