#include <gtest/gtest.h>

#include "core/GameController.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

using ShippedGameBootTest = ShippedGameTest;

TEST_F(ShippedGameBootTest, TheMenuLoadsTheSavedLevelAndPlayTapsStartIt) {
    StartShippedGame(2);
    EXPECT_EQ(controller().currentGameState, GameState::PAUSE);
    ASSERT_NE(ObjectNamed("StartTheGameButton"), nullptr);
    EXPECT_TRUE(ObjectNamed("StartTheGameButton")->activeInHierarchy());
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_EQ(controller().currentGameState, GameState::PLAYING);
    EXPECT_TRUE(ObjectNamed("InGameHUD")->activeInHierarchy());
    EXPECT_EQ(LoadedCopiesOf(2), 1);
}

TEST_F(ShippedGameBootTest, TheSteeringFingerMovesThePlayerAcrossItsRig) {
    StartShippedGame();
    ASSERT_TRUE(Tap("PlayButton"));
    ASSERT_NE(player(), nullptr);
    const float range = movement()->HorizontalDragRange;
    SteerTo(0.0f);
    TickSeconds(0.5f);
    SteerTo(0.8f * range, 0.3);
    TickSeconds(1.0f);
    const float right = player()->transform().localPosition().x;
    SteerTo(-0.8f * range, 0.3);
    TickSeconds(1.0f);
    const float left = player()->transform().localPosition().x;
    Lift();
    EXPECT_GT(right, 0.3f * range);
    EXPECT_LT(left, -0.3f * range);
}

}  // namespace
}  // namespace sawfly::test
