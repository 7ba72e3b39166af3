// Stars, the end of a level and the saved total, played on the shipped scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "finale/BadCollectables.h"
#include "platform/base/EventConnection.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

// Records how each level ends and offers a steered flight to that end. `ends` keeps growing over
// the levels of one test, so comparing the whole list checks order and count as well as outcome.
class StarsAndEndingsTest : public ShippedGameTest {
protected:
    StarsAndEndingsTest() {
        // Connected in the constructor, before any level runs, so no ending is missed. An entry
        // reads like "4 completed" or "3 failed".
        onLevelEnd_ = GameController::END_THE_LEVEL.Connect([this](int32_t level, bool completed, int32_t) {
            ends.push_back(std::to_string(level) + (completed ? " completed" : " failed"));
        });
    }

    // Steers every frame until the level is over: onto the nearest harmful collectable ahead when
    // `seekHazards` (while the player has more than `keepLives` lives), else along the lane `laneX`,
    // clear of the path's centre and the left where they lie.
    float PlayLevel(bool seekHazards, float laneX, float seconds = 150.0f, int keepLives = 0) {
        float played = 0.0f;
        // Without a game over the loop gives up after `seconds` of simulated time, and the checks
        // on `ends` then fail instead of the test hanging.
        while (played < seconds && controller().currentGameState != GameState::GAMEOVER) {
            float target = laneX;
            // Lives are read again each frame: with `keepLives` at 2 the hunt stops once two are
            // left, and the rest of the level is flown along `laneX`.
            if (seekHazards && player()->Lives() > keepLives) {
                if (const BadCollectables* hazard = NearestHazardAhead(8.0f)) {
                    target = RigLocal(hazard->transform().position()).x;
                }
            }
            SteerTo(target, 0.05);
            Tick();
            played += sf::Engine::kHeadlessFrameTime;
        }
        Lift();
        return played;
    }

    int StarsShown() {
        int shown = 0;
        for (const char* name : {"Star1", "Star2", "Star3"}) {
            const sf::SceneObject* star = ObjectNamed(name);
            // Counts a star only if its parents are active too, so stars on a hidden screen do not
            // count. A missing one counts as zero.
            shown += star != nullptr && star->activeInHierarchy() ? 1 : 0;
        }
        return shown;
    }

    std::vector<std::string> ends;
    // Declared after `ends`, so it is destroyed before the list its listener writes to.
    sf::EventConnection onLevelEnd_;
};

// Stops in the short span where the menu scene has made the controller but no level is loaded, so
// the star count cannot come from a player.
TEST_F(StarsAndEndingsTest, TheMenuSceneStartsWithTheStarsOfFullLives) {
    engine().scenes().SetBuildList(sf::LoadBuildList());
    engine().scenes().LoadSceneAsync(0);
    ASSERT_TRUE(
        TickUntil([this] { return engine().scenes().FindActiveComponent<GameController>() != nullptr; }, 10));
    ASSERT_EQ(loader().currentLevelRoot(), nullptr) << "read before any level's player starts";
    EXPECT_EQ(controller().STAR_COUNT, 3.0f);
}

TEST_F(StarsAndEndingsTest, TheFirstLevelPlayedCleanShowsThreeStars) {
    StartShippedGame(1);
    EXPECT_EQ(controller().STAR_COUNT, 3.0f) << "full lives before the first hit";
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(false, 0.0f);
    // The exact list also rules out a second ending for the same level.
    ASSERT_EQ(ends, (std::vector<std::string>{"1 completed"}));
    EXPECT_EQ(player()->Lives(), GlobalVariables::Instance().PlayerStartLives);
    EXPECT_EQ(controller().STAR_COUNT, 3.0f);
    EXPECT_EQ(StarsShown(), 3);
}

// Plays levels 4, 5 and 6 in one session, damaged, clean and damaged, to show that neither stars
// nor lives carry over.
TEST_F(StarsAndEndingsTest, ACleanLevelAfterADamagedOneShowsItsOwnStars) {
    StartShippedGame(4);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(true, 2.0f, 150.0f, 2);
    ASSERT_EQ(ends, (std::vector<std::string>{"4 completed"}));
    const int lives = player()->Lives();
    ASSERT_LT(lives, 5) << "level 4's spiked balls were hit until two lives were left";
    // Half a star a life, rounded up: 2 lives give 1 star, 3 give 2 and 5 give 3.
    const int damagedStars = static_cast<int>(std::ceil(static_cast<float>(lives) * 0.5f));
    EXPECT_EQ(controller().STAR_COUNT, static_cast<float>(damagedStars));
    EXPECT_EQ(StarsShown(), damagedStars);
    ASSERT_TRUE(Tap(names::hud::kTakeRewardButton));
    ASSERT_TRUE(Tap(names::hud::kContinueButton));
    // Waits for the Play button as well as the level, since the next step taps it.
    ASSERT_TRUE(
        TickUntil([this] { return LevelReady(5) && FindButton(names::hud::kPlayButton) != nullptr; }));

    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(false, 2.0f);
    ASSERT_EQ(ends, (std::vector<std::string>{"4 completed", "5 completed"}));
    EXPECT_EQ(player()->Lives(), GlobalVariables::Instance().PlayerStartLives);
    EXPECT_EQ(controller().STAR_COUNT, 3.0f);
    EXPECT_EQ(StarsShown(), 3);
    // And back down: a damaged level after the clean one shows fewer stars again.
    ASSERT_TRUE(Tap(names::hud::kTakeRewardButton));
    ASSERT_TRUE(Tap(names::hud::kContinueButton));
    ASSERT_TRUE(
        TickUntil([this] { return LevelReady(6) && FindButton(names::hud::kPlayButton) != nullptr; }));
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(true, 2.0f, 150.0f, 2);
    ASSERT_EQ(ends.size(), 3u);
    const int stars6 = static_cast<int>(std::ceil(static_cast<float>(player()->Lives()) * 0.5f));
    // Below three stars means at most 4 lives, so the level must really have done damage.
    ASSERT_LT(stars6, 3);
    EXPECT_EQ(StarsShown(), stars6);
}

TEST_F(StarsAndEndingsTest, PlayAgainThenARewardSavesOnlyTheNewScore) {
    // The shipped scenes cut to two levels, so the last-level panel comes after level 2.
    std::vector<sf::BuildEntry> build = sf::LoadBuildList();
    // Keeps the menu scene at index 0 and the first two levels after it.
    build.resize(3);
    SeedSave(200.0f, 2);
    engine().scenes().SetBuildList(build);
    engine().scenes().LoadSceneAsync(0);
    ASSERT_TRUE(TickUntil([this] { return LevelReady(2); }, 60));
    Tick();
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(false, 0.0f);
    ASSERT_EQ(ends, (std::vector<std::string>{"2 completed"}));
    ASSERT_TRUE(Tap(names::hud::kTakeRewardButton));
    // Above the seeded 200, so the reward was added to the old total.
    EXPECT_GT(engine().settings().GetFloat("CurrentScore"), 200.0f);
    ASSERT_TRUE(Tap(names::hud::kContinueButton));
    ASSERT_TRUE(Tap(names::hud::kRestartButton));
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), 0.0f) << "Play Again deletes the saved total";

    ASSERT_TRUE(
        TickUntil([this] { return LevelReady(1) && FindButton(names::hud::kPlayButton) != nullptr; }));
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(false, 0.0f);
    ASSERT_EQ(ends, (std::vector<std::string>{"2 completed", "1 completed"}));
    ASSERT_TRUE(Tap(names::hud::kTakeRewardButton));
    const float reward = controller().GAME_SCORE;  // the level score times its multiplier
    ASSERT_GT(reward, 0.0f);
    // Must be equal, not just larger: a reward of 150 has to leave 150, with nothing of the seeded
    // 200 or the first reward in it.
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), reward);
}

TEST_F(StarsAndEndingsTest, AHitAfterTheLastLifeEndsTheLevelOnce) {
    // A one-life player in the shipped level 3, flying into every spiked ball.
    SeedSave(0.0f, 3);
    engine().scenes().SetBuildList(sf::LoadBuildList());
    engine().scenes().LoadSceneAsync(0);
    // Stops as soon as the tuning object exists, which leaves a gap before the level is ready in
    // which it can be changed.
    ASSERT_TRUE(TickUntil(
        [this] { return engine().scenes().FindActiveComponent<GlobalVariables>() != nullptr; }, 10));
    ASSERT_FALSE(LevelReady(3)) << "the tuning must change before the level starts";
    // Set before the level's player starts with its lives, so a single hit ends the level.
    GlobalVariables::Instance().PlayerStartLives = 1;
    ASSERT_TRUE(TickUntil([this] { return LevelReady(3); }, 60));
    Tick();
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    PlayLevel(true, 0.0f);
    ASSERT_EQ(controller().currentGameState, GameState::GAMEOVER);
    // The finger stays on the spiked balls while the game-over screen shows.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (const BadCollectables* hazard = NearestHazardAhead(8.0f)) {
            SteerTo(RigLocal(hazard->transform().position()).x, 0.05);
        }
        Tick();
    }
    // Still one entry: a hit after the end must not report the level again.
    EXPECT_EQ(ends, (std::vector<std::string>{"3 failed"}));
    EXPECT_TRUE(FindButton(names::hud::kRetryButton) != nullptr);
}

}  // namespace
}  // namespace sawfly::test
