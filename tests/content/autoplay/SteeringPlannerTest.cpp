/*
 * Checks the x position that the planner steers for, given the player, the enemies, the hazards
 * and half the track's width. A table covers the choice of enemy and the detour round a hazard,
 * and a sweep then checks that the result stays on the track.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/autoplay/SteeringPlanner.h"

namespace sawfly {
namespace {

struct SteeringCase {
    const char* name;
    // The second component of these points is the distance along the track, so an enemy with a
    // smaller one than the player is behind.
    glm::vec2 player;
    std::vector<glm::vec2> enemies;
    std::vector<glm::vec2> hazards;
    float expected;
};

TEST(SteeringPlanner, HeadsForTheNearestEnemyAheadAndAroundHazards) {
    const float range = 4.0f;
    // A hazard in the way is passed at 2.6 units: 0 - 2.6 = -2.6. For the hazard at -3 the nearer
    // side would be -5.6, outside the range of 4, so the other side is taken: -3 + 2.6 = -0.4.
    const std::vector<SteeringCase> cases = {
        {"enemy to the left", {0.0f, 0.0f}, {{-3.0f, 10.0f}}, {}, -3.0f},
        {"enemy to the right", {0.0f, 0.0f}, {{2.5f, 10.0f}}, {}, 2.5f},
        {"the nearer of two wins", {0.0f, 0.0f}, {{3.0f, 20.0f}, {-1.0f, 6.0f}}, {}, -1.0f},
        {"an enemy behind is ignored", {1.0f, 0.0f}, {{-3.0f, -5.0f}}, {}, 1.0f},
        {"an enemy beyond the look-ahead is ignored", {1.0f, 0.0f}, {{-3.0f, 40.0f}}, {}, 1.0f},
        {"an enemy outside the range is aimed at from its edge", {0.0f, 0.0f}, {{5.0f, 10.0f}}, {}, 4.0f},
        {"a hazard on the way pushes to its nearer side",
         {0.0f, 0.0f},
         {{-1.0f, 10.0f}},
         {{0.0f, 5.0f}},
         -2.6f},
        {"a hazard at the wall pushes inwards", {0.0f, 0.0f}, {{-3.5f, 10.0f}}, {{-3.0f, 5.0f}}, -0.4f},
        {"a hazard off the line changes nothing", {0.0f, 0.0f}, {{-3.0f, 10.0f}}, {{2.0f, 5.0f}}, -3.0f},
        {"nothing around keeps the line", {1.5f, 0.0f}, {}, {}, 1.5f},
    };
    const SteeringPlanner planner;
    for (const SteeringCase& c : cases) {
        EXPECT_NEAR(planner.TargetX(c.player, c.enemies, c.hazards, range), c.expected, 1e-5f) << c.name;
    }
}

TEST(SteeringPlanner, StaysInsideTheRange) {
    const SteeringPlanner planner;
    for (float x = -6.0f; x <= 6.0f; x += 0.5f) {
        // Enemy and hazard share the same x, on and off the track, so the target and the detour
        // both press against the limits.
        const float target = planner.TargetX({0.0f, 0.0f}, {{x, 8.0f}}, {{x, 4.0f}}, 3.0f);
        EXPECT_GE(target, -3.0f);
        EXPECT_LE(target, 3.0f);
    }
}

}  // namespace
}  // namespace sawfly
