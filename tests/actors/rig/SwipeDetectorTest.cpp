/*
 * Feeds finger touches into the input one frame at a time and checks which swipes come out.
 * SwipeDetector measures the travel and publishes on its static OnSwipe and OnClick events, a
 * SwipeLogger subscribed to them forwards to the receiver on its own object, and SwipeReceiver
 * records what arrives. Since the events are static, every living forwarder hears every detector.
 * A touch has to be pressed, moved and lifted with frames in between, as the detector works from
 * the phases it sees in each frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RigFixture.h"
#include "actors/ISwipeEvents.h"
#include "actors/SwipeLogger.h"

namespace sawfly::test {
namespace {

// A receiver that notes every swipe forwarded to it.
class SwipeReceiver : public sf::Component, public ISwipeEvents {
    SF_COMPONENT(SwipeReceiver, sf::Component)
    std::vector<SwipeData> swipes;
    // A count is enough, because a click carries no data.
    int clicks = 0;
    void ExecuteSwipe(SwipeData data) override { swipes.push_back(data); }
    void ExecuteClick() override { ++clicks; }
};

SF_REGISTER(SwipeReceiver, type) {}

class SwipeDetectorTest : public RigTest {
protected:
    void SetUp() override {
        // The state must not be GAMEOVER, in which the detector raises nothing; the default is
        // PLAYING.
        Controller();
        detector = &Make("Input").AddComponent<SwipeDetector>();
        sf::SceneObject& listener = Make("Listener");
        // Receiver and forwarder share one object, since a forwarder on an object without a
        // receiver has nobody to pass the swipe to.
        receiver = &listener.AddComponent<SwipeReceiver>();
        logger = &listener.AddComponent<SwipeLogger>();
        Tick();
    }

    std::vector<SwipeDirection> Directions() const {
        std::vector<SwipeDirection> out;
        for (const SwipeData& d : receiver->swipes) {
            out.push_back(d.Direction);
        }
        return out;
    }

    // Down at `from`, moves of `step` pixels per frame up to `to`, then up at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, float step) {
        // The press gets a frame of its own, so the detector sees where the touch began before it
        // sees any move.
        feed().Down(1, from);
        Tick();
        const glm::vec2 delta = to - from;
        // Rounds to the nearest whole number of moves: 100 pixels in steps of 5 give 20 moves, and
        // 50 in steps of 50 give one.
        const int moves = static_cast<int>(glm::length(delta) / step + 0.5f);
        for (int i = 1; i <= moves; ++i) {
            // Each point is computed from the start instead of added to the last one, so rounding
            // errors do not build up and the last move lands on the end point.
            feed().Move(1, from + delta * (static_cast<float>(i) / static_cast<float>(moves)));
            Tick();
        }
        feed().Up(1, to);
        Tick();
        Tick();
    }

    SwipeDetector* detector = nullptr;
    SwipeReceiver* receiver = nullptr;
    SwipeLogger* logger = nullptr;
};

// Each axis is compared with the threshold by itself: (20, 20) is about 28 pixels long and still
// raises nothing. The sign of the horizontal travel alone picks the direction, and zero horizontal
// travel comes out as Left.
TEST_F(SwipeDetectorTest, OnlyTravelBeyondTheThresholdCounts) {
    struct Case {
        glm::vec2 travel;
        std::vector<SwipeDirection> expected;
    } cases[] = {
        {{20.0f, 0.0f}, {}},
        {{20.0f, 20.0f}, {}},
        {{21.0f, 0.0f}, {SwipeDirection::Right}},
        {{-21.0f, 0.0f}, {SwipeDirection::Left}},
        {{0.0f, 21.0f}, {SwipeDirection::Left}},  // vertical travel counts, never decides
        {{5.0f, -30.0f}, {SwipeDirection::Right}},
    };
    for (const Case& c : cases) {
        receiver->swipes.clear();
        // Starts well away from zero, so the negative travels still give positive screen
        // positions.
        const glm::vec2 start(500.0f, 500.0f);
        feed().Down(1, start);
        Tick();
        feed().Move(1, start + c.travel);
        Tick();
        EXPECT_EQ(Directions(), c.expected) << c.travel.x << ", " << c.travel.y;
        feed().Up(1, start + c.travel);
        Tick(2);
        EXPECT_EQ(Directions(), c.expected) << "the release raises no second swipe";
    }
}

TEST_F(SwipeDetectorTest, ALongDragInSmallMovesRaisesASwipeEachTimeItPassesTheThresholdAgain) {
    Drag({100.0f, 500.0f}, {200.0f, 500.0f}, 5.0f);
    // Travel since the anchor passes 20 at 25, 50, 75 and 100 pixels.
    EXPECT_EQ(Directions(), std::vector<SwipeDirection>(4, SwipeDirection::Right));
    ASSERT_EQ(receiver->swipes.size(), 4u);
    // EndPosition holds the anchor the travel was measured from and StartPosition the finger's
    // present point. After a swipe the anchor moves to that point, so the second swipe is measured
    // from 125.
    EXPECT_EQ(receiver->swipes[0].EndPosition, glm::vec2(100.0f, 500.0f));
    EXPECT_EQ(receiver->swipes[0].StartPosition, glm::vec2(125.0f, 500.0f));
    EXPECT_EQ(receiver->swipes[1].EndPosition, glm::vec2(125.0f, 500.0f));
}

TEST_F(SwipeDetectorTest, ReleaseOnlyModeRaisesOneSwipeFromWhereTheTouchBegan) {
    // With the first argument true, the moves raise nothing and the lift is judged once, over the
    // full 100 pixels from the press.
    detector->Configure(true, 20.0f);
    Drag({300.0f, 500.0f}, {200.0f, 500.0f}, 5.0f);
    ASSERT_EQ(receiver->swipes.size(), 1u);
    EXPECT_EQ(receiver->swipes[0].Direction, SwipeDirection::Left);
    EXPECT_EQ(receiver->swipes[0].EndPosition, glm::vec2(300.0f, 500.0f));
    EXPECT_EQ(receiver->swipes[0].StartPosition, glm::vec2(200.0f, 500.0f));
}

TEST_F(SwipeDetectorTest, ASecondFingerSuspendsDetection) {
    feed().Down(1, {100.0f, 500.0f});
    Tick();
    feed().Down(2, {900.0f, 500.0f});
    Tick();
    // This move is five times the threshold, so only the presence of the second finger can keep it
    // from being a swipe.
    feed().Move(1, {200.0f, 500.0f});
    Tick();
    feed().Up(1, {200.0f, 500.0f});
    Tick();
    EXPECT_TRUE(receiver->swipes.empty());
    // Finger 2 alone again: its moves have no began seen by the detector.
    feed().Move(2, {600.0f, 500.0f});
    Tick();
    EXPECT_TRUE(receiver->swipes.empty());
}

TEST_F(SwipeDetectorTest, AMoveWithoutABeganRaisesNoSwipeFromZero) {
    // The finger was already down before the detector's first frame.
    feed().Down(1, {800.0f, 500.0f});
    // Updates the input without running a scene frame, which uses up the began phase before the
    // detector can see it. Measured from zero, the move to 820 would look like a huge swipe.
    engine().input().Update();
    feed().Move(1, {820.0f, 500.0f});
    Tick();
    feed().Up(1, {825.0f, 500.0f});
    Tick();
    EXPECT_TRUE(receiver->swipes.empty());
    Drag({800.0f, 500.0f}, {830.0f, 500.0f}, 30.0f);
    EXPECT_EQ(Directions(), std::vector<SwipeDirection>{SwipeDirection::Right}) << "a new began re-arms it";
}

TEST_F(SwipeDetectorTest, NothingIsRaisedAfterGameOverButSwipesGoOnWhilePaused) {
    struct Case {
        GameState state;
        size_t swipes;
    } cases[] = {{GameState::GAMEOVER, 0u}, {GameState::PAUSE, 1u}, {GameState::PLAYING, 1u}};
    for (const Case& c : cases) {
        receiver->swipes.clear();
        GameController::Instance().currentGameState = c.state;
        // One move of 50 pixels raises exactly one swipe wherever detection is on.
        Drag({100.0f, 500.0f}, {150.0f, 500.0f}, 50.0f);
        EXPECT_EQ(receiver->swipes.size(), c.swipes) << int(c.state);
    }
}

TEST_F(SwipeDetectorTest, EveryForwarderGetsEverySwipeUntilDisabledForGood) {
    sf::SceneObject& second = Make("Second");
    SwipeReceiver& other = second.AddComponent<SwipeReceiver>();
    SwipeLogger& otherLogger = second.AddComponent<SwipeLogger>();
    Drag({100.0f, 500.0f}, {150.0f, 500.0f}, 50.0f);
    EXPECT_EQ(receiver->swipes.size(), 1u);
    EXPECT_EQ(other.swipes.size(), 1u);
    // Disabling drops the subscription and enabling does not restore it, so the second receiver
    // stays at one swipe while the first goes on to two.
    otherLogger.SetEnabled(false);
    otherLogger.SetEnabled(true);
    Drag({100.0f, 500.0f}, {150.0f, 500.0f}, 50.0f);
    EXPECT_EQ(receiver->swipes.size(), 2u);
    EXPECT_EQ(other.swipes.size(), 1u) << "a forwarder subscribes only in its creation hook";
    sf::SceneObject::DestroyImmediate(*logger);
    EXPECT_EQ(SwipeDetector::OnSwipe.handlerCount(), 1u);
    EXPECT_EQ(SwipeDetector::OnClick.handlerCount(), 1u);
}

TEST_F(SwipeDetectorTest, ClicksAreForwardedButNoGestureRaisesOne) {
    // The 10 pixels stay under the threshold of 20, so this is a press and release without a
    // swipe.
    Drag({100.0f, 500.0f}, {110.0f, 500.0f}, 10.0f);
    EXPECT_EQ(receiver->clicks, 0) << "a tap is neither a swipe nor a click";
    EXPECT_TRUE(receiver->swipes.empty());
    // Raises the click directly, as no touch leads to one, to check the path from the event
    // through the forwarder to the receiver.
    detector->SendClick();
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(SwipeDetectorTest, AForwarderWithoutAReceiverLogsAndTheOthersStillHearTheSwipe) {
    // Created before the last listener, so it subscribes first and its failed forward must not
    // stop the event from reaching the later one.
    sf::SceneObject& lonely = Make("Lonely");
    lonely.AddComponent<SwipeLogger>();
    sf::SceneObject& last = Make("Last");
    SwipeReceiver& lastReceiver = last.AddComponent<SwipeReceiver>();
    last.AddComponent<SwipeLogger>();
    Drag({100.0f, 500.0f}, {150.0f, 500.0f}, 50.0f);
    EXPECT_TRUE(log().Contains("Lonely"));
    EXPECT_EQ(lastReceiver.swipes.size(), 1u);
}

}  // namespace
}  // namespace sawfly::test
