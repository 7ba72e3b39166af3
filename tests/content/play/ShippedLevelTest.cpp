/*
 * Plays the built game headlessly, pressing HUD buttons found by object name and reading progress
 * from the GameController singleton. The fixture loads build entry 0 and waits until a level
 * exists; PlayUntilOver then ticks frames while a TubeEntryCounter watches the player's collider.
 * One test plays the twelve levels in a single session, so each must hand over to the next in
 * PAUSE. The other follows which HUD screens are active through play, pause, resume, game over and
 * retry. Both end by requiring a log without errors.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "actors/PlayerScript.h"
#include "content/autoplay/TubeEntryCounter.h"
#include "content/game/CarrotMover.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "finale/ScoreMultiplier.h"
#include "levels/SceneLoadingController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/SceneFile.h"
#include "platform/ui/Button.h"
#include "support/ShippedGame.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// The shipped build: the menu scene and the stored levels, played through the real HUD buttons
// with nobody steering.
class ShippedLevelTest : public ShippedGameTest {
protected:
    void StartShippedGame() {
        // The list has to be in place first, because the load below picks its scene by index.
        engine().scenes().SetBuildList(sf::LoadBuildList());
        engine().scenes().LoadSceneAsync(0);
        // Loading takes several frames, so this polls for the level root and gives up after 20
        // ticks.
        for (int i = 0; i < 20 && SceneLoadingController::Instance().currentLevelRoot() == nullptr; ++i) {
            Tick();
        }
        // One more frame lets the components of the new level settle before a test presses
        // anything.
        Tick();
        // ASSERT macros return from the enclosing function, which is why this helper returns void.
        ASSERT_NE(SceneLoadingController::Instance().currentLevelRoot(), nullptr);
    }

    // Only active buttons are searched, so a button on a hidden screen counts as missing. A
    // successful lookup therefore also shows that its screen is up.
    sf::Button& ButtonNamed(std::string_view name) {
        for (sf::Button* button : engine().scenes().FindActiveComponents<sf::Button>()) {
            if (button->sceneObject().name() == name) {
                return *button;
            }
        }
        ADD_FAILURE() << "no active button " << name;
        // There is no button to return a reference to, so the helper has to leave by exception;
        // the failure recorded above gives the name.
        throw std::runtime_error("no button " + std::string(name));
    }

    // Ticks until the state is GAMEOVER or `seconds` of play have passed, with a finger that only keeps
    // the player clear of the spiked balls; returns the seconds played. `tubes` counts the player's flights
    // into the end-game tubes meanwhile.
    float PlayUntilOver(float seconds, TubeEntryCounter& tubes) {
        float played = 0.0f;
        GameController& gc = GameController::Instance();
        // Starts from an empty list. Active tubes are handed over again after each tick, so those
        // that become active during the run are included.
        tubes.Watch({});
        while (played < seconds && gc.currentGameState != GameState::GAMEOVER) {
            // Steering comes before the tick so that the frame about to run already sees the
            // finger.
            SteerClearOfHazards();
            Tick();
            // Time is summed in fixed headless frame steps, so the result is game time and does
            // not depend on the speed of the machine.
            played += sf::Engine::kHeadlessFrameTime;
            tubes.WatchAlso(engine().scenes().FindActiveComponents<ScoreMultiplier>());
            const PlayerScript* player = engine().scenes().FindActiveComponent<PlayerScript>();
            // The player or its collider can be absent on a frame; sampling is then skipped and
            // time still counts.
            if (const sf::BoxCollider* body =
                    player != nullptr ? player->GetComponent<sf::BoxCollider>() : nullptr) {
                tubes.Sample(*body);
            }
        }
        // Runs on both ways out of the loop, so no held touch carries over into the button clicks
        // that follow.
        Lift();
        return played;
    }
};

TEST_F(ShippedLevelTest, EveryLevelRunsFromPlayToTheStarsScreenThroughTheTubes) {
    StartShippedGame();
    GameController& gc = GameController::Instance();
    // Entry 0 is the menu, so 13 build entries give 12 levels.
    const int levels = static_cast<int>(engine().scenes().sceneCountInBuildSettings()) - 1;
    ASSERT_EQ(levels, 12);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(gc.currentGameState, GameState::PAUSE);
        ButtonNamed(names::hud::kPlayButton).Click();
        ASSERT_EQ(gc.currentGameState, GameState::PLAYING);
        TubeEntryCounter tubes;
        // The limit of 120 seconds lies above the 90 allowed below. A level that never ends stops
        // here and fails on the GAMEOVER check.
        const float played = PlayUntilOver(120.0f, tubes);
        ASSERT_EQ(gc.currentGameState, GameState::GAMEOVER);
        // GAMEOVER is reached both by finishing and by failing; the phase tells the two apart.
        EXPECT_EQ(gc.GamePhase, GamePhase::END_GAME) << "ended past the finish line, not by lost lives";
        // From Play to the finish line, the rest is the end game draining the energy.
        EXPECT_GE(played, 30.0f);
        EXPECT_LE(played, 90.0f);
        // Each flight into a tube raises the multiplier by exactly 0.2.
        EXPECT_GT(tubes.entries(), 0) << "the ending flew through the tubes";
        // Seven entries, for example, must give 1.4. This also needs the multiplier to be back at
        // 0 when each level starts, and the tolerance absorbs float rounding.
        EXPECT_NEAR(gc.SCORE_MULTIPLIER, 0.2f * static_cast<float>(tubes.entries()), 1e-4f)
            << tubes.entries() << " tubes entered";
        ButtonNamed(names::hud::kTakeRewardButton).Click();
        // The last level has no successor, so Continue is pressed only before it. The three ticks
        // let the next level load and reach the PAUSE expected at the top of the loop.
        if (level < levels) {
            ButtonNamed(names::hud::kContinueButton).Click();
            Tick(3);
        }
    }
    EXPECT_EQ(log().errorCount(), 0u);
}

// Returns the first object with this name in scene order, checking each root before its
// descendants, or null if there is none. Passing true includes inactive objects, which is how
// screens that are still hidden are found. The scene keeps ownership.
sf::SceneObject* ObjectNamed(sf::Engine& engine, std::string_view name) {
    for (sf::Scene* scene : engine.scenes().AllScenes()) {
        for (sf::SceneObject* root : scene->rootObjects()) {
            if (root->name() == name) {
                return root;
            }
            for (sf::Transform* t : root->GetComponentsInChildren<sf::Transform>(true)) {
                if (t->sceneObject().name() == name) {
                    return &t->sceneObject();
                }
            }
        }
    }
    return nullptr;
}

TEST_F(ShippedLevelTest, PlayPauseAndRetryShowTheRightScreens) {
    StartShippedGame();
    GameController& gc = GameController::Instance();
    // These pointers are used again after Retry, so the HUD objects have to outlive the reload of
    // the level.
    sf::SceneObject* title = sawfly::test::ObjectNamed(engine(), names::hud::kTitleScreen);
    sf::SceneObject* inGame = sawfly::test::ObjectNamed(engine(), names::hud::kInGameDisplay);
    sf::SceneObject* gameOver = sawfly::test::ObjectNamed(engine(), names::hud::kGameOverScreen);
    sf::SceneObject* pausePanel = sawfly::test::ObjectNamed(engine(), names::hud::kPausePanel);
    ASSERT_TRUE(title && inGame && gameOver && pausePanel);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_FALSE(inGame->activeSelf());

    ButtonNamed(names::hud::kPlayButton).Click();
    EXPECT_FALSE(title->activeSelf());
    EXPECT_TRUE(inGame->activeSelf());
    TickSeconds(2.0f);

    ButtonNamed(names::hud::kPauseButton).Click();
    EXPECT_EQ(gc.currentGameState, GameState::PAUSE);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(inGame->activeSelf());
    ButtonNamed(names::hud::kResumeButton).Click();
    EXPECT_EQ(gc.currentGameState, GameState::PLAYING);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(inGame->activeSelf());

    // Ends the level directly instead of losing lives. No tick follows before the check, so the
    // screen must be shown within the call.
    gc.GameOver();
    EXPECT_TRUE(gameOver->activeSelf());
    ButtonNamed(names::hud::kRetryButton).Click();
    // Retry reloads the level over several frames; the title is checked only after that.
    Tick(5);
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_EQ(gc.currentGameState, GameState::PAUSE);
    EXPECT_TRUE(title->activeSelf()) << "the reloaded level starts from the title again";
    ButtonNamed(names::hud::kPlayButton).Click();
    EXPECT_EQ(gc.currentGameState, GameState::PLAYING);
    EXPECT_TRUE(inGame->activeSelf());
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
