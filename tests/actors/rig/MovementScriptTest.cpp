/*
 * Drives a movement component with synthetic touches and checks the chain from finger position to
 * target, from target to reported direction, and from target to object position. A frame turns the
 * touch into a target and reports how that target changed to a recorder on the same object; the
 * physics step then moves the object towards it. The fixture uses a full-speed step, so a position
 * can be compared exactly unless a test sets another speed. Touch coordinates are in pixels on a
 * screen 1080 wide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RigFixture.h"
#include "actors/MovementScript.h"

namespace sawfly::test {
namespace {

// Notes every direction reported.
class DirectionRecorder : public sf::Component, public IMovmentAnimaton {
    SF_COMPONENT(DirectionRecorder, sf::Component)
    std::vector<MovementDirection> seen;
    void MovementAnimation(MovementDirection direction) override { seen.push_back(direction); }
};

SF_REGISTER(DirectionRecorder, type) {}

class MovementScriptTest : public RigTest {
protected:
    // A range of 4 puts targets between -4 and 4, and a speed of 1 covers the whole distance in
    // one step. The recorder sits on the same object as the movement component, which is where its
    // reports arrive.
    void SetUp() override {
        Controller();
        MainCamera();
        player = &Make("Player", &Make("Rig"));
        recorder = &player->AddComponent<DirectionRecorder>();
        movement = &player->AddComponent<MovementScript>();
        movement->HorizontalDragRange = 4.0f;
        movement->moveSpeed = 1.0f;
    }

    sf::SceneObject* player = nullptr;
    DirectionRecorder* recorder = nullptr;
    MovementScript* movement = nullptr;
};

// The target is (x / 1080 - 0.5) * 2 * range: at 270 px that is (0.25 - 0.5) * 8 = -2, and the
// screen edges give the full -4 and 4.
TEST_F(MovementScriptTest, FingerPositionMapsOntoTheDragRange) {
    struct Case {
        float screenX;
        float target;
    } cases[] = {{0.0f, -4.0f}, {540.0f, 0.0f}, {270.0f, -2.0f}, {1080.0f, 4.0f}, {810.0f, 2.0f}};
    Tick();
    feed().Down(1, {540.0f, 300.0f});
    for (const Case& c : cases) {
        feed().Move(1, {c.screenX, 300.0f});
        Tick();
        EXPECT_FLOAT_EQ(movement->newDestination.x, c.target) << "screen x " << c.screenX;
        EXPECT_FLOAT_EQ(movement->mousePosition.x, c.screenX / 1080.0f);
        EXPECT_EQ(movement->mousePosition.z, 0.0f);
    }
}

TEST_F(MovementScriptTest, DirectionFollowsTheSignOfTheTargetsChange) {
    Tick();
    feed().Down(1, {540.0f, 300.0f});
    Tick();
    // 810 px moves the target from 0 to 2, and the later 270 px moves it from 2 to -2. The sign of
    // that difference decides the direction, not the side of the screen the finger is on.
    feed().Move(1, {810.0f, 300.0f});
    Tick();
    Tick();
    feed().Move(1, {270.0f, 300.0f});
    Tick();
    feed().Up(1, {270.0f, 300.0f});
    // Seven frames have run by now but six reports are expected, because the first frame came
    // before any touch.
    Tick(2);
    // Down at the centre from a start target of 0: STOP; towards larger x: LEFT; held: STOP;
    // towards smaller x: RIGHT; the release frame and the frame after, no change: STOP.
    EXPECT_EQ(recorder->seen,
              (std::vector<MovementDirection>{MovementDirection::STOP, MovementDirection::LEFT,
                                              MovementDirection::STOP, MovementDirection::RIGHT,
                                              MovementDirection::STOP, MovementDirection::STOP}));
}

TEST_F(MovementScriptTest, BeforeTheFirstTouchTheTargetIsTheCentreAndNothingIsReported) {
    // Starting off centre on all three axes makes the return to the origin visible; from the
    // origin the final check would pass without any movement.
    player->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    Tick();
    EXPECT_FALSE(movement->firstTouch());
    EXPECT_EQ(movement->newDestination, glm::vec3(0.0f));
    EXPECT_EQ(movement->moveDirection, MovementDirection::STOP);
    EXPECT_TRUE(recorder->seen.empty());
    Tick();
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(MovementScriptTest, BeforePlayTheObjectHoldsItsPlaceAndOnlyLosesItsDepth) {
    GameController::Instance().currentGameState = GameState::PAUSE;
    player->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    // The finger is held at the right edge, which would set a target of 4 during play, so an
    // unchanged x of 1 shows that the touch was ignored.
    feed().Down(1, {1080.0f, 300.0f});
    Tick(3);
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(movement->firstTouch());
    EXPECT_TRUE(recorder->seen.empty());
}

// The step moves x by 4 * clamp(moveSpeed, 0, 1): 0.25 gives 1, 3 is cut to 1 and lands on 4
// without overshooting, and -1 is raised to 0 so the object never backs away. Depth is not
// blended; it goes from 5 to 0 even at speed 0.
TEST_F(MovementScriptTest, MoveSpeedIsAFixedFractionPerStepClampedToOne) {
    struct Case {
        float moveSpeed;
        float xAfterOneStep;
    } cases[] = {{0.25f, 1.0f}, {1.0f, 4.0f}, {3.0f, 4.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        movement->moveSpeed = c.moveSpeed;
        movement->newDestination = glm::vec3(4.0f, 0.0f, 0.0f);
        movement->CanMove = true;
        player->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 5.0f));
        // The step is called directly, with no frame in between, so nothing recomputes the target
        // set above.
        movement->OnPhysicsStep();
        EXPECT_FLOAT_EQ(player->transform().localPosition().x, c.xAfterOneStep)
            << "moveSpeed " << c.moveSpeed;
        EXPECT_EQ(player->transform().localPosition().z, 0.0f);
    }
}

TEST_F(MovementScriptTest, OnlyTouchZeroSteers) {
    Tick();
    feed().Down(1, {270.0f, 300.0f});
    Tick();
    // The second finger would give a target of 4 here and -4 after its move, so either one taking
    // over would show against the first finger's -2.
    feed().Down(2, {1080.0f, 300.0f});
    Tick();
    feed().Move(2, {0.0f, 300.0f});
    Tick();
    EXPECT_FLOAT_EQ(movement->newDestination.x, -2.0f);
}

TEST_F(MovementScriptTest, WithCanMoveClearedNothingChanges) {
    Tick();
    feed().Down(1, {1080.0f, 300.0f});
    Tick();
    // The touch has already produced reports, so the check compares against this count rather than
    // expecting an empty list.
    const size_t reports = recorder->seen.size();
    movement->CanMove = false;
    // The non-zero depth matters: with CanMove cleared even the flattening to z = 0 must not
    // happen.
    player->transform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 2.0f));
    feed().Move(1, {0.0f, 300.0f});
    Tick(3);
    EXPECT_FLOAT_EQ(movement->newDestination.x, 4.0f);
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(recorder->seen.size(), reports);
}

// Every ordered or equality comparison with NaN is false, so none of the three direction cases
// applies and the stored value stays. It is still reported, which is why the recorder's last entry
// is checked too.
TEST_F(MovementScriptTest, AnUnorderedComparisonKeepsTheLastDirection) {
    Tick();
    feed().Down(1, {540.0f, 300.0f});
    Tick();
    feed().Move(1, {810.0f, 300.0f});
    Tick();
    // The finger has to be lifted first: a touch still down would overwrite the NaN planted in
    // mousePosition before the target is computed from it.
    feed().Up(1, {810.0f, 300.0f});
    Tick(2);
    ASSERT_EQ(movement->moveDirection, MovementDirection::STOP);
    // RIGHT is planted because an unchanged target would give STOP; keeping STOP could not be told
    // apart from computing it.
    movement->moveDirection = MovementDirection::RIGHT;
    movement->mousePosition.x = std::numeric_limits<float>::quiet_NaN();
    Tick();
    EXPECT_EQ(movement->moveDirection, MovementDirection::RIGHT);
    EXPECT_EQ(recorder->seen.back(), MovementDirection::RIGHT);
}

}  // namespace
}  // namespace sawfly::test
