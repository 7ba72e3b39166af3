/*
 * Moves a carrot along a chain of markers and checks where it is after a given time. The fixture
 * builds the chain and the carrot and runs one frame, then each test sets the game state and lets
 * time pass. Movement happens only while the state is PLAYING, and the route ends with a run-out
 * past the last marker.
 */
#include <gtest/gtest.h>

#include "content/game/CarrotMover.h"
#include "core/GameController.h"
#include "platform/scene/Transform.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

// A chain of markers at (0, 0, 0), (0, 0, 10), (3, 0, 14) and a carrot 2 units up at z = -5.
class CarrotMoverTest : public GameTest {
protected:
    void SetUp() override {
        gc = &GameController::Instance();
        chain = &Make("WAY_POINTS_CONTAINER");
        for (glm::vec3 p : {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(3.0f, 0.0f, 14.0f)}) {
            Make("Marker", chain).transform().SetPosition(p);
        }
        sf::SceneObject& object = Make("Carrot");
        object.transform().SetPosition({0.0f, 2.0f, -5.0f});
        carrot = &object.AddComponent<CarrotMover>();
        carrot->Waypoints = chain;
        carrot->Speed = 5.0f;
        carrot->RunOut = 10.0f;
        // The fields are filled in before this first frame, so the carrot starts with its chain
        // and speed in place.
        Tick();
    }
    glm::vec3 At() const { return carrot->transform().position(); }

    GameController* gc = nullptr;
    sf::SceneObject* chain = nullptr;
    CarrotMover* carrot = nullptr;
};

TEST_F(CarrotMoverTest, OutsidePlayItStandsStill) {
    for (GameState state : {GameState::PAUSE, GameState::GAMEOVER}) {
        gc->currentGameState = state;
        TickSeconds(1.0f);
        EXPECT_EQ(At(), glm::vec3(0.0f, 2.0f, -5.0f)) << int(state);
    }
}

TEST_F(CarrotMoverTest, ItRunsTheChainAtItsSpeedKeepingItsHeight) {
    gc->currentGameState = GameState::PLAYING;
    TickSeconds(2.0f);
    EXPECT_NEAR(At().z, 5.0f, 0.1f) << "10 units in 2 s";
    EXPECT_NEAR(At().x, 0.0f, 1e-5f);
    EXPECT_EQ(At().y, 2.0f);
    gc->currentGameState = GameState::PAUSE;
    const glm::vec3 paused = At();
    TickSeconds(1.0f);
    EXPECT_EQ(At(), paused) << "pauses with the game";
    gc->currentGameState = GameState::PLAYING;
    // 5 more to the second marker, 5 along the third leg (3, 0, 4 long): (3, 2, 14).
    TickSeconds(2.0f);
    EXPECT_NEAR(At().x, 3.0f, 0.1f);
    EXPECT_NEAR(At().z, 14.0f, 0.1f);
    // It is at the last marker, but the run-out of 10 units is still ahead.
    EXPECT_FALSE(carrot->arrived());
}

TEST_F(CarrotMoverTest, ItRunsOutAlongTheLastLegAndStops) {
    gc->currentGameState = GameState::PLAYING;
    // The route is 5 + 10 + 5 + 10 = 30 units, or 6 s at speed 5, so ten seconds go well past its
    // end.
    TickSeconds(10.0f);
    // The last leg is (3, 0, 4): the run-out of 10 ends at (3 + 6, 2, 14 + 8).
    EXPECT_TRUE(carrot->arrived());
    EXPECT_NEAR(At().x, 9.0f, 1e-4f);
    EXPECT_NEAR(At().z, 22.0f, 1e-4f);
    EXPECT_EQ(At().y, 2.0f);
}

TEST_F(CarrotMoverTest, WithoutAChainItRunsStraightAhead) {
    carrot->Waypoints = nullptr;
    // The fixture's frame has already run with the chain set, so the start is repeated by hand to
    // take up the missing one.
    carrot->OnStart();
    gc->currentGameState = GameState::PLAYING;
    // Four seconds would cover 20 units, but the run-out stops it after 10: -5 + 10 = 5.
    TickSeconds(4.0f);
    EXPECT_TRUE(carrot->arrived());
    EXPECT_NEAR(At().z, 5.0f, 1e-4f) << "the run-out only";
    // Having no chain is a valid setup and must not be logged as an error.
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
