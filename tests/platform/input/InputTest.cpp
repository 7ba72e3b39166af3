/*
 * Follows touches from their sources to what a game reads once a frame. Scripted fingers, the
 * mouse and raw feed calls put events into the engine's input, and a tick turns them into touches
 * with a phase, a position and a delta. Events must be queued before the tick that is to show
 * them. The last two tests need no engine: they check the coordinate conversion and the order of
 * script keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/MouseFinger.h"
#include "platform/input/ScriptedFinger.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Ticks at 0.1 s and returns touch 0's phase per frame (nullopt: no touch).
class InputTest : public EngineTest {
protected:
    // Fills positions alongside the returned phases, so after a single call the same index means
    // the same frame in both. A frame without a touch stores (-1, -1). A second call would append
    // to positions but return a fresh phase list.
    std::vector<std::optional<TouchPhase>> Record(int frames) {
        std::vector<std::optional<TouchPhase>> phases;
        for (int i = 0; i < frames; ++i) {
            engine().Tick(0.1f);
            const Input& input = engine().input();
            phases.push_back(input.touchCount() > 0 ? std::optional(input.GetTouch(0).phase) : std::nullopt);
            positions.push_back(input.touchCount() > 0 ? input.GetTouch(0).position : glm::vec2(-1.0f));
        }
        return phases;
    }
    std::vector<glm::vec2> positions;
};

using P = TouchPhase;

TEST_F(InputTest, ScriptedFingerGoesThroughBeganMovedStationaryEnded) {
    auto finger = std::make_shared<ScriptedFinger>();
    // Ticks land at 0.1, 0.2, ...: press at 0.15 shows at 0.2.
    finger->Press(0.15, {100, 200}).MoveTo(0.35, {300, 200}).Hold(0.45).Release(0.55);
    engine().input().AddSource(finger);
    const auto phases = Record(8);
    // The frame at 0.4 is still Moved, because the finger went from x = 250 to 300 since 0.3. Only
    // at 0.5 has a whole frame passed without movement.
    const std::vector<std::optional<TouchPhase>> expected = {
        std::nullopt, P::Began, P::Moved, P::Moved, P::Stationary, P::Ended, std::nullopt, std::nullopt};
    EXPECT_EQ(phases, expected);
    // Began reports the place of the press, although the script is already a quarter of the way to
    // the next key at 0.2.
    EXPECT_EQ(positions[1], glm::vec2(100, 200));
    EXPECT_NEAR(positions[2].x, 250.0f, 1e-3f);  // three quarters of the way at 0.3
    EXPECT_EQ(positions[3], glm::vec2(300, 200));
    EXPECT_EQ(positions[5], glm::vec2(300, 200));
    EXPECT_TRUE(finger->finished());
}

TEST_F(InputTest, DeltaIsTheMovementSinceThePreviousFrame) {
    auto finger = std::make_shared<ScriptedFinger>();
    finger->Press(0.05, {0, 0}).MoveTo(0.15, {10, 5}).MoveTo(0.25, {30, 5}).Release(0.35);
    engine().input().AddSource(finger);
    // At 0.2 the finger is halfway from (10, 5) to (30, 5).
    const glm::vec2 expected[] = {{0, 0}, {20, 5}, {10, 0}, {0, 0}};
    for (const glm::vec2& delta : expected) {
        engine().Tick(0.1f);
        ASSERT_EQ(engine().input().touchCount(), 1);
        EXPECT_EQ(engine().input().GetTouch(0).deltaPosition, delta);
    }
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsBeganThenEnded) {
    engine().input().feed().Down(7, {50, 60});
    engine().input().feed().Up(7, {50, 60});
    // Both events arrive before the first tick, so the release is held back one frame; otherwise a
    // game polling once a frame would miss the tap.
    EXPECT_EQ(Record(3), (std::vector<std::optional<TouchPhase>>{P::Began, P::Ended, std::nullopt}));
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndFreedIdsAreReused) {
    TouchFeed& feed = engine().input().feed();
    feed.Down(1, {10, 10});
    feed.Down(2, {20, 20});
    engine().Tick(0.1f);
    ASSERT_EQ(engine().input().touchCount(), 2);
    EXPECT_EQ(engine().input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine().input().GetTouch(1).fingerId, 1);
    feed.Up(1, {10, 10});
    engine().Tick(0.1f);
    // The first tick after the release still shows the finger as Ended; the second drops it and
    // frees its id.
    engine().Tick(0.1f);
    ASSERT_EQ(engine().input().touchCount(), 1);
    EXPECT_EQ(engine().input().GetTouch(0).fingerId, 1);
    EXPECT_EQ(engine().input().GetTouch(0).position, glm::vec2(20, 20));
    feed.Down(3, {30, 30});
    engine().Tick(0.1f);
    ASSERT_EQ(engine().input().touchCount(), 2);
    // The new finger takes the freed id 0 but stands at index 1, behind the older touch, so an
    // index must not be used as an id.
    EXPECT_EQ(engine().input().GetTouch(1).fingerId, 0);
    EXPECT_THROW(engine().input().GetTouch(2), std::out_of_range);
}

TEST_F(InputTest, MouseActsAsOneFingerAndLosingFocusCancels) {
    MouseFinger mouse(engine().input().feed());
    mouse.Motion({5, 5});  // hovering is not a touch
    engine().Tick(0.1f);
    EXPECT_EQ(engine().input().touchCount(), 0);
    mouse.ButtonDown({5, 5});
    engine().Tick(0.1f);
    mouse.Motion({8, 5});
    engine().Tick(0.1f);
    EXPECT_EQ(engine().input().GetTouch(0).phase, P::Moved);
    mouse.Lost();
    engine().Tick(0.1f);
    EXPECT_EQ(engine().input().GetTouch(0).phase, P::Canceled);
    engine().Tick(0.1f);
    EXPECT_EQ(engine().input().touchCount(), 0);
}

TEST(TouchFeedCoordinates, TopLeftSourcesBecomeBottomLeftPixels) {
    // A quarter down from the top is 480 of 1920 pixels, which leaves 1440 from the bottom.
    EXPECT_EQ(TouchFeed::FromTopLeftFraction({0.5f, 0.25f}, 1080, 1920), glm::vec2(540.0f, 1440.0f));
    EXPECT_EQ(TouchFeed::FromTopLeftFraction({0.0f, 1.0f}, 1080, 1920), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(TouchFeed::FromTopLeftPixels({10.0f, 0.0f}, 1920), glm::vec2(10.0f, 1920.0f));
}

TEST(ScriptedFingerKeys, KeysOutOfOrderAreRejected) {
    ScriptedFinger finger;
    finger.Press(1.0, {0, 0});
    EXPECT_THROW(finger.Release(0.5), std::invalid_argument);
}

}  // namespace
}  // namespace sf::test
