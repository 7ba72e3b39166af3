/*
 * Pins down the order of the events GameController raises and the arithmetic of its score,
 * multiplier and stars. A recorder component turns each raise into a string holding the arguments
 * and, for most events, the state at that moment, so comparing one list checks order and content
 * together. The fixture seeds its save before the controller first exists and then ticks once to
 * run the start hooks, which is why level events carry the number 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameController.h"
#include "platform/base/EventConnection.h"
#include "support/GameFixture.h"
#include "ui/NumberText.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// Subscribes to the four game events and notes each raise with the state seen at that moment.
class EventRecorder : public sf::Component {
    SF_COMPONENT(EventRecorder, sf::Component)
    std::vector<std::string> journal;
    const hudManager* hud = nullptr;

    // Holds one connection per event so that Unsubscribe can drop them later.
    sf::EventConnection connections[4];

    void Subscribe() {
        connections[0] = GameController::START_THE_GAME.Connect(this, &EventRecorder::StartGame);
        connections[1] = GameController::GAME_STATE_CHANGE.Connect(this, &EventRecorder::StateChange);
        connections[2] = GameController::START_THE_LEVEL.Connect(this, &EventRecorder::StartLevel);
        connections[3] = GameController::END_THE_LEVEL.Connect(this, &EventRecorder::EndLevel);
    }
    void Unsubscribe() {
        for (sf::EventConnection& connection : connections) {
            connection.Disconnect();
        }
    }
    // Reads the live controller when the event arrives, so the journal shows whether the state had
    // already changed before the raise.
    static std::string State() {
        switch (GameController::Instance().currentGameState) {
            case GameState::PLAYING:
                return "PLAYING";
            case GameState::PAUSE:
                return "PAUSE";
            case GameState::GAMEOVER:
                return "GAMEOVER";
        }
        // Reached only by a value outside the three enumerators.
        return "?";
    }
    void StartGame() { journal.push_back("START_THE_GAME " + State()); }
    // Notes the number passed with the event: 0 is PLAYING, 1 is PAUSE and 2 is GAMEOVER.
    void StateChange(GameState state) {
        journal.push_back("GAME_STATE_CHANGE " + std::to_string(int(state)));
    }
    void StartLevel(int32_t level) {
        journal.push_back("START_THE_LEVEL " + std::to_string(level) + " " + State());
    }
    // The status is true for a completed level and false for a failed one.
    void EndLevel(int32_t level, bool status, int32_t score) {
        journal.push_back("END_THE_LEVEL " + std::to_string(level) + " " + (status ? "true" : "false") + " " +
                          std::to_string(score) + " " + State());
    }
};

SF_REGISTER(EventRecorder, type) {}

class GameControllerTest : public GameTest {
protected:
    GameControllerTest() {
        // Must come before the first Instance() call, so that the saved values are there when the
        // game objects start.
        SeedSave(250.5f, 4);
        gc = &GameController::Instance();
        recorder = &Make("Recorder").AddComponent<EventRecorder>();
        recorder->Subscribe();
        // Runs the pending start hooks, among them the one that loads TOTAL_SCORE.
        Tick();
    }
    std::vector<std::string>& journal() { return recorder->journal; }
    GameController* gc = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(GameControllerTest, FreshControllerIsPausedInMainGameWithNoScore) {
    EXPECT_EQ(gc->currentGameState, GameState::PAUSE);
    EXPECT_EQ(gc->GamePhase, GamePhase::MAIN_GAME);
    EXPECT_EQ(gc->GAME_SCORE, 0.0f);
    EXPECT_EQ(gc->SCORE_MULTIPLIER, 0.0f);
}

TEST_F(GameControllerTest, StartTheGameRaisesLevelStartThenGameStartAndNoStateChange) {
    hudManager& hud = hudManager::Instance();
    gc->StartTheGame(hud);
    // The state is already PLAYING in both entries, and no GAME_STATE_CHANGE appears, so
    // subscribers learn of the start only from these two events.
    EXPECT_EQ(journal(), (std::vector<std::string>{"START_THE_LEVEL 4 PLAYING", "START_THE_GAME PLAYING"}));
    EXPECT_EQ(gc->hud(), &hud);

    hudManager& other = Make("OtherHud").AddComponent<hudManager>();
    // A second start with another HUD does not replace the first one.
    gc->StartTheGame(other);
    EXPECT_EQ(gc->hud(), &hud);
}

TEST_F(GameControllerTest, LevelCompleteShowsStarsThenRaisesLevelEndBeforeStateChange) {
    gc->StartTheGame(hudManager::Instance());
    // Drops the entries of the start, leaving only what the end of the level raises.
    journal().clear();
    gc->STAR_COUNT = 2.0f;
    gc->GAME_SCORE = 57.9f;
    gc->LevelComplete();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"END_THE_LEVEL 4 true 57 GAMEOVER", "GAME_STATE_CHANGE 2"}));
    // Handlers get the score as a whole number, 57, while the controller keeps the fraction.
    EXPECT_EQ(gc->GAME_SCORE, 57.9f);
}

TEST_F(GameControllerTest, GameOverRaisesLevelEndFailedThenStateChangeThenShowsTheScreen) {
    hudManager& hud = hudManager::Instance();
    sf::SceneObject& screen = Make("GameOverContainer");
    // Begins hidden, so that the check at the end proves GameOver showed it.
    screen.SetActive(false);
    hudManager::Wiring wiring;
    wiring.GameOverContainer = &screen;
    hud.Wire(wiring);
    gc->StartTheGame(hud);
    journal().clear();
    // The screen must still be hidden while the handlers run.
    const sf::EventConnection heard = GameController::END_THE_LEVEL.Connect(
        [&](int32_t, bool, int32_t) { journal().push_back(screen.activeSelf() ? "shown" : "hidden"); });
    // The conversion cuts toward zero, so -3.5 is reported as -3 and not -4.
    gc->GAME_SCORE = -3.5f;
    gc->GameOver();
    EXPECT_EQ(journal(), (std::vector<std::string>{"END_THE_LEVEL 4 false -3 GAMEOVER", "hidden",
                                                   "GAME_STATE_CHANGE 2"}));
    EXPECT_TRUE(screen.activeSelf());
}

// The first ending decides the outcome. A later call raises nothing more, so a completed level
// cannot turn into a failed one or the reverse.
TEST_F(GameControllerTest, ALevelEndsOnceWhateverComesAfterItsEnd) {
    struct Case {
        const char* first;
        const char* second;
        const char* ended;
    };
    const Case cases[] = {
        {"GameOver", "GameOver", "END_THE_LEVEL 4 false 0 GAMEOVER"},
        {"LevelComplete", "GameOver", "END_THE_LEVEL 4 true 0 GAMEOVER"},
        {"GameOver", "LevelComplete", "END_THE_LEVEL 4 false 0 GAMEOVER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Puts the controller back into PLAYING, since the previous case left it in GAMEOVER.
        gc->StartTheGame(hudManager::Instance());
        journal().clear();
        // Calls the method by its name with an empty argument list.
        gc->CallOperation(c.first, {});
        gc->CallOperation(c.second, {});
        EXPECT_EQ(journal(), (std::vector<std::string>{c.ended, "GAME_STATE_CHANGE 2"}));
    }
}

TEST_F(GameControllerTest, PauseTheGameSetsTheStateAndRaisesIt) {
    // Starts from GAMEOVER to show that PauseTheGame(false) goes to PLAYING from there too.
    gc->GameOver();
    journal().clear();
    gc->PauseTheGame(false);
    EXPECT_EQ(gc->currentGameState, GameState::PLAYING);
    gc->PauseTheGame(true);
    EXPECT_EQ(gc->currentGameState, GameState::PAUSE);
    EXPECT_EQ(journal(), (std::vector<std::string>{"GAME_STATE_CHANGE 0", "GAME_STATE_CHANGE 1"}));
}

TEST_F(GameControllerTest, RemovedSubscribersAreNotCalled) {
    recorder->Unsubscribe();
    // The one handler left on each event belongs to another subscriber; the recorder's own is
    // gone.
    EXPECT_EQ(GameController::START_THE_GAME.handlerCount(), 1u);
    EXPECT_EQ(GameController::END_THE_LEVEL.handlerCount(), 1u);
    gc->StartTheGame(hudManager::Instance());
    gc->LevelComplete();
    EXPECT_TRUE(journal().empty());
}

TEST_F(GameControllerTest, UpdateScoreAddsAndMinusOneResets) {
    struct Step {
        float add;
        float expected;
    };
    // Exactly -1 is a reset and not a subtraction: 12.5 falls to 11 with -1.5, then -1 gives 0
    // instead of 10. Other negative values are added, so -2 takes 0 to -2.
    const Step steps[] = {{10.0f, 10.0f}, {2.5f, 12.5f}, {-1.5f, 11.0f},
                          {-1.0f, 0.0f},  {-1.0f, 0.0f}, {-2.0f, -2.0f}};
    for (const Step& s : steps) {
        gc->UpdateScore(s.add);
        EXPECT_EQ(gc->GAME_SCORE, s.expected) << s.add;
    }
}

TEST_F(GameControllerTest, MultiplierStepsKeepTwoDecimalsWithTiesToEven) {
    struct Sequence {
        std::vector<float> adds;
        std::vector<std::string> shown;
    };
    // Each sum is rounded to two decimals, and ties go to the even digit: 0.125 becomes 0.12 and
    // 0.375 becomes 0.38. Adding -1 resets, so 1.2 goes to 0 and not 0.2. A tiny negative such as
    // -0.001 must show as 0 without a minus sign.
    const Sequence sequences[] = {
        {{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {"0.2", "0.4", "0.6", "0.8", "1"}},
        {{0.125f}, {"0.12"}},
        {{0.375f}, {"0.38"}},
        {{0.1f, 0.025f}, {"0.1", "0.12"}},
        {{1.2f, -1.0f}, {"1.2", "0"}},
        {{-0.001f}, {"0"}},
    };
    for (const Sequence& seq : sequences) {
        // The reset value clears what the previous sequence left.
        gc->UpdateScoreMultiplier(-1.0f);
        for (size_t i = 0; i < seq.adds.size(); ++i) {
            gc->UpdateScoreMultiplier(seq.adds[i]);
            EXPECT_EQ(FloatToText(gc->SCORE_MULTIPLIER), seq.shown[i])
                << "step " << i << " of " << seq.adds[0];
        }
    }
    gc->UpdateScoreMultiplier(-1.0f);
    for (int i = 0; i < 5; ++i)
        gc->UpdateScoreMultiplier(0.2f);
    // Compared exactly, because rounding after each step keeps float error from building up over
    // the five additions.
    EXPECT_EQ(gc->SCORE_MULTIPLIER, 1.0f);
}

TEST_F(GameControllerTest, ApplyGameMultiplierStoresTheProduct) {
    struct Case {
        float score;
        float multiplier;
        float expected;
    };
    // A multiplier of 0 wipes out the score, so 150 becomes 0; there is no minimum of 1.
    const Case cases[] = {{150.0f, 0.0f, 0.0f}, {50.0f, 2.0f, 100.0f}, {10.0f, 1.2f, 12.0f}};
    for (const Case& c : cases) {
        gc->GAME_SCORE = c.score;
        gc->SCORE_MULTIPLIER = c.multiplier;
        EXPECT_EQ(gc->ApplyGameMultiplier(), c.expected);
        EXPECT_EQ(gc->GAME_SCORE, c.expected);
    }
}

TEST_F(GameControllerTest, UpdateLivesGivesHalfTheLivesRoundedUp) {
    // Five lives give 2.5, rounded up to 3 stars. With -1 the half is -0.5, which gives 0.
    const std::pair<int, float> cases[] = {{6, 3}, {5, 3}, {4, 2},  {3, 2}, {2, 1},
                                           {1, 1}, {0, 0}, {-1, 0}, {7, 4}};
    for (const auto& [lives, stars] : cases) {
        gc->UpdateLives(lives);
        EXPECT_EQ(gc->STAR_COUNT, stars) << lives;
    }
    EXPECT_TRUE(log().Contains("STAR_COUNT: 3"));
    // Rounding -0.5 up yields a negative zero in floating point, which compares equal to 0 but
    // could be printed as -0; the log must not show it.
    EXPECT_FALSE(log().Contains("-0"));
}

TEST_F(GameControllerTest, StartHookReadsTheSavedTotal) {
    // The value comes from the seeded save and was loaded during the fixture's tick.
    EXPECT_EQ(gc->TOTAL_SCORE, 250.5f);
}

}  // namespace
}  // namespace sawfly::test
