/*
 * Boots the shipped game and checks that touches get through to it: a tap on Play starts the level
 * named by the save, a steering finger moves the player sideways, and a swipe comes out as an
 * event. The shared fixture is used as it is. The level waits in PAUSE behind the title screen, so
 * the steering and swipe tests tap Play first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/SwipeDetector.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "platform/base/EventConnection.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

using ShippedGameBootTest = ShippedGameTest;

TEST_F(ShippedGameBootTest, TheMenuLoadsTheSavedLevelAndPlayTapsStartIt) {
    StartShippedGame(2);
    EXPECT_EQ(controller().currentGameState, GameState::PAUSE);
    ASSERT_NE(ObjectNamed(names::hud::kTitleScreen), nullptr);
    EXPECT_TRUE(ObjectNamed(names::hud::kTitleScreen)->activeInHierarchy());
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    EXPECT_EQ(controller().currentGameState, GameState::PLAYING);
    EXPECT_TRUE(ObjectNamed(names::hud::kInGameDisplay)->activeInHierarchy());
    // Starting play must not load the level a second time.
    EXPECT_EQ(LoadedCopiesOf(2), 1);
}

TEST_F(ShippedGameBootTest, TheSteeringFingerMovesThePlayerAcrossItsRig) {
    StartShippedGame();
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    ASSERT_NE(player(), nullptr);
    const float range = movement()->HorizontalDragRange;
    // Centres the finger first, so the swing to the right starts from a known place.
    SteerTo(0.0f);
    TickSeconds(0.5f);
    SteerTo(0.8f * range, 0.3);
    TickSeconds(1.0f);
    const float right = player()->transform().localPosition().x;
    SteerTo(-0.8f * range, 0.3);
    TickSeconds(1.0f);
    const float left = player()->transform().localPosition().x;
    Lift();
    // The player need not reach the finger: with a range of 2 the finger goes to 1.6 and the
    // player must pass 0.6.
    EXPECT_GT(right, 0.3f * range);
    EXPECT_LT(left, -0.3f * range);
}

TEST_F(ShippedGameBootTest, ASwipeReachesTheSwipeDetectorOfThePlayer) {
    StartShippedGame();
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    const SwipeDetector* detector = player()->GetComponent<SwipeDetector>();
    ASSERT_NE(detector, nullptr);
    std::vector<SwipeDirection> seen;
    sf::EventConnection heard =
        SwipeDetector::OnSwipe.Connect([&seen](SwipeData swipe) { seen.push_back(swipe.Direction); });
    const float w = static_cast<float>(engine().screen().width());
    const float h = static_cast<float>(engine().screen().height());
    Swipe({0.8f * w, 0.5f * h}, {0.2f * w, 0.5f * h});
    Swipe({0.2f * w, 0.5f * h}, {0.8f * w, 0.5f * h});
    // Stops listening before the list is read.
    heard.Disconnect();
    // A long swipe is raised again each time the finger travels far enough.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), SwipeDirection::Left);
    EXPECT_EQ(seen.back(), SwipeDirection::Right);
}

}  // namespace
}  // namespace sawfly::test
