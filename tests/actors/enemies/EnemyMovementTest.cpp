/*
 * Checks how an enemy walks its stored path as the game's events come in. Cases build an enemy
 * with Walker, tick so that its components are set up, then raise START_THE_GAME or
 * GAME_STATE_CHANGE and read the position or SawNoseTween after a measured time. The events are
 * static members of GameController, so an enemy has to let go of them when it is disabled or has
 * crossed the finish line. Waits for a finished walk run slightly past its time, as 2.1 s for a
 * walk of 2 s.
 */
#include <gtest/gtest.h>

#include "actors/enemies/EnemyFixture.h"

namespace sawfly::test {
namespace {

using EnemyMovementTest = EnemyTest;

constexpr float kEps = 1e-3f;

// Tolerance is per axis. End points reached by a tween are compared this way, while exact equality
// is kept for positions that must not have been touched.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(EnemyMovementTest, StandsStillUntilTheGameStartsThenWalksToTheLastPoint) {
    EnemyMovement& walker = Walker({0, 0, 0}, {{0, 0, 6}, {3, 0, 6}}, 2.0f);
    TickSeconds(1.0f);
    EXPECT_TRUE(walker.SawNoseTween.IsActive());
    EXPECT_FALSE(walker.SawNoseTween.IsPlaying());
    EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f));

    GameController::START_THE_GAME.Raise();
    TickSeconds(1.0f);
    const glm::vec3 midway = walker.transform().position();
    EXPECT_GT(midway.z, 0.5f);
    TickSeconds(1.1f);
    ExpectNear(walker.transform().position(), {3, 0, 6});
    EXPECT_FALSE(walker.SawNoseTween.IsActive()) << "walks once";
}

TEST_F(EnemyMovementTest, PauseHaltsAndPlayingResumesWithoutLosingWalkTime) {
    EnemyMovement& walker = Walker({0, 0, 0}, {{0, 0, 10}}, 4.0f);
    Tick();
    GameController::START_THE_GAME.Raise();
    TickSeconds(1.0f);
    // Both halting states go through the same steps and add half a second of walking each, so the
    // total below counts motion and leaves out the 4 s spent halted.
    for (GameState halt : {GameState::PAUSE, GameState::GAMEOVER}) {
        SCOPED_TRACE(static_cast<int>(halt));
        GameController::GAME_STATE_CHANGE.Raise(halt);
        const glm::vec3 stopped = walker.transform().position();
        TickSeconds(2.0f);
        EXPECT_EQ(walker.transform().position(), stopped);
        GameController::GAME_STATE_CHANGE.Raise(GameState::PLAYING);
        TickSeconds(0.5f);
        EXPECT_GT(walker.transform().position().z, stopped.z);
    }
    // 1 + 0.5 + 0.5 seconds in motion so far: 2 to go.
    TickSeconds(1.8f);
    // About 3.8 s of the 4 s are used; had the halts counted, the enemy would have reached its
    // goal by now.
    EXPECT_LT(walker.transform().position().z, 10.0f - kEps);
    TickSeconds(0.3f);
    ExpectNear(walker.transform().position(), {0, 0, 10});
}

TEST_F(EnemyMovementTest, WalkTimeIsDrawnFromTheLevelsRangeOnlyWhenAsked) {
    for (int run = 0; run < 20; ++run) {
        EnemyMovement& drawn = Walker({0, 0, 0}, {{0, 0, 1}}, 5.0f);
        // The flag is set after Walker has activated the object and still takes effect, so the
        // draw happens at the tick and not at creation. Twenty runs give an out-of-range draw a
        // chance to show.
        drawn.RandomMovementTime = true;
        EnemyMovement& fixed = Walker({0, 0, 0}, {{0, 0, 1}}, 5.0f);
        Tick();
        EXPECT_GE(drawn.AnimationTime, 8.0f);
        EXPECT_LE(drawn.AnimationTime, 12.0f);
        EXPECT_EQ(fixed.AnimationTime, 5.0f);
        EXPECT_EQ(fixed.MovementTimeRangeMinMax, (std::vector<float>{8.0f, 12.0f}));
    }
}

TEST_F(EnemyMovementTest, TheWalkKeepsTheEnemysHeightAndFacesAlongThePath) {
    EnemyMovement& walker = Walker({0, 0.5f, 0}, {{0, 0, 6}, {6, 0, 6}}, 2.0f);
    Tick();
    GameController::START_THE_GAME.Raise();
    for (int frame = 0; frame < 150; ++frame) {
        Tick();
        ASSERT_EQ(walker.transform().position().y, 0.5f);
    }
    ExpectNear(walker.transform().position(), {6, 0.5f, 6});
    // The points lie half a unit below the enemy, so looking straight at them would pitch it down;
    // pitch and roll must stay at zero, while yaw is left open.
    const glm::vec3 euler = walker.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
}

TEST_F(EnemyMovementTest, AnEnemyUnderAMirroredSpawnPointWalksItsWorldPath) {
    sf::SceneObject& spawnPoint = Make("SpawnPoint");
    spawnPoint.transform().SetLocalScale({2.0f, 2.0f, -2.0f});
    spawnPoint.transform().SetPosition({1.0f, 0.0f, 2.0f});
    // Start and path are world positions, although the object hangs under a parent with a flipped
    // z axis. Taking the points as local ones would send the enemy elsewhere.
    EnemyMovement& walker = Walker({1.0f, 0.5f, 2.0f}, {{1, 0, 8}, {-3, 0, 8}}, 2.0f, &spawnPoint);
    Tick();
    GameController::START_THE_GAME.Raise();
    TickSeconds(2.1f);
    ExpectNear(walker.transform().position(), {-3, 0.5f, 8});
    EXPECT_EQ(walker.transform().lossyScale(), glm::vec3(2.0f, 2.0f, -2.0f));
}

TEST_F(EnemyMovementTest, APathWithoutPointsLeavesTheEnemyStandingWithoutError) {
    EnemyMovement& walker = Walker({1, 0, 1}, {}, 2.0f);
    Tick();
    GameController::START_THE_GAME.Raise();
    TickSeconds(1.0f);
    EXPECT_EQ(walker.transform().position(), glm::vec3(1, 0, 1));
    EXPECT_FALSE(walker.SawNoseTween.IsActive());
    EXPECT_EQ(log().errorCount(), 0u);
}

struct ThrowCase {
    float z;
    float impulse;
};

TEST_F(EnemyMovementTest, CrossingTheFinishLinePushesTowardsZeroAndEndsTheWalk) {
    // The push opposes the side the enemy stands on: z of -3 gets +5, 4 gets -5, and exactly 0
    // counts as the positive side.
    for (const ThrowCase c : {ThrowCase{-3.0f, 5.0f}, ThrowCase{0.0f, -5.0f}, ThrowCase{4.0f, -5.0f}}) {
        SCOPED_TRACE(c.z);
        EnemyMovement& walker = Walker({0, 0, c.z}, {{0, 0, 20}}, 4.0f);
        Tick();
        GameController::START_THE_GAME.Raise();
        walker.GetComponent<EnemyScript>()->ExecuteAfterCrossingTheFinishLine();
        sf::RigidBody* body = walker.GetComponent<sf::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        EXPECT_NEAR(body->velocity().z, c.impulse / body->mass, kEps);
        EXPECT_FALSE(walker.SawNoseTween.IsActive());

        TickSeconds(0.2f);
        GameController::START_THE_GAME.Raise();
        GameController::GAME_STATE_CHANGE.Raise(GameState::PLAYING);
        EXPECT_FALSE(walker.SawNoseTween.IsActive()) << "events no longer move it";
        EXPECT_LT(walker.transform().position().y, 0.0f) << "falls under gravity";
        // Removed at once so that the next case's events reach no enemy of this one.
        sf::SceneObject::DestroyImmediate(walker.sceneObject());
    }
}

TEST_F(EnemyMovementTest, CrossingTwiceActsOnce) {
    EnemyMovement& walker = Walker({0, 0, -3}, {{0, 0, 20}}, 4.0f);
    Tick();
    EnemyScript& enemy = *walker.GetComponent<EnemyScript>();
    enemy.ExecuteAfterCrossingTheFinishLine();
    enemy.ExecuteAfterCrossingTheFinishLine();
    EXPECT_EQ(walker.sceneObject().GetComponents<sf::RigidBody>().size(), 1u);
    // A second push would have doubled this to 10.
    EXPECT_NEAR(walker.GetComponent<sf::RigidBody>()->velocity().z, 5.0f, kEps);
}

TEST_F(EnemyMovementTest, DisablingRemovesTheSubscriptionsForGood) {
    // The baseline is taken before the enemy exists, so handlers held by others do not disturb the
    // count.
    const size_t before = GameController::START_THE_GAME.handlerCount();
    EnemyMovement& walker = Walker({0, 0, 0}, {{0, 0, 6}}, 2.0f);
    Tick();
    EXPECT_EQ(GameController::START_THE_GAME.handlerCount(), before + 1);
    EXPECT_EQ(GameController::GAME_STATE_CHANGE.Count(&walker, &EnemyMovement::GameStateCallback), 1u);
    // Switching off and on again does not subscribe anew: the count falls back to the baseline and
    // stays there.
    walker.SetEnabled(false);
    walker.SetEnabled(true);
    EXPECT_EQ(GameController::START_THE_GAME.handlerCount(), before);
    GameController::START_THE_GAME.Raise();
    TickSeconds(1.0f);
    EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f)) << "no longer follows the game events";
}

}  // namespace
}  // namespace sawfly::test
