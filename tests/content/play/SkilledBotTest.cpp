/*
 * Runs one stored level with the autoplay bot at novice skill and measures its finger from
 * outside, through the engine's touch input. Sampling each frame gives the delay from the first
 * PLAYING frame to the first steering touch and the fastest horizontal slide, which are then
 * compared with the bot's SkillProfile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameStartup.h"
#include "core/GameController.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

class SkilledBot : public GameTest {};

// The shipped level 1 through the real menu, loader, HUD and physics with a novice at the
// controls: the steering finger comes down a reaction time after Play and never slides faster than
// a novice's thumb.
TEST_F(SkilledBot, ANoviceSteersOnTheShippedLevelWithinItsLimits) {
    StartGame(engine().scenes().activeScene(), {"--autoplay", "--levels", "1-1", "--skill", "novice"});
    const std::vector<AutoplayBot*> bots = engine().scenes().FindActiveComponents<AutoplayBot>();
    ASSERT_EQ(bots.size(), 1u);
    const SkillProfile& novice = SkillProfile::Named("novice");
    // Compares addresses, so Named has to return the same profile object for the same name.
    ASSERT_EQ(bots.front()->skill, &novice);
    // Shared ownership keeps the results readable even if the bot is destroyed during the run.
    const std::shared_ptr<AutoplayBot::Results> results = bots.front()->results;
    const float width = static_cast<float>(engine().screen().width());
    // Negative values mean that the moment has not been seen yet.
    double playedAt = -1.0;
    double firstSteer = -1.0;
    bool down = false;
    float lastX = 0.0f;
    double lastAt = 0.0;
    float fastest = 0.0f;
    // 9000 frames are 150 seconds at 60 frames per second, a bound for a run that never finishes.
    for (int frame = 0; frame < 60 * 150 && !results->finished; ++frame) {
        Tick();
        const GameController* controller = GameController::Find();
        const double now = engine().time().unscaledTime();
        if (controller == nullptr || controller->currentGameState != GameState::PLAYING) {
            // Breaks the trail, so a touch after a pause is not measured against a position from
            // before it.
            down = false;
            continue;
        }
        if (playedAt < 0.0)
            playedAt = now;
        const auto& touches = engine().input().touches();
        // Touches in the first 0.1 seconds are skipped, so a finger left from pressing Play does
        // not count as steering.
        if (now - playedAt < 0.1 || touches.size() != 1) {
            continue;
        }
        const float x = touches.front().position.x;
        if (firstSteer < 0.0)
            firstSteer = now - playedAt;
        // Divides by the time since the last sample, so a gap of several frames does not inflate
        // the speed.
        if (down)
            fastest = std::max(fastest, std::abs(x - lastX) / static_cast<float>(now - lastAt));
        down = true;
        lastX = x;
        lastAt = now;
    }
    ASSERT_TRUE(results->finished);
    ASSERT_EQ(results->levels.size(), 1u);
    EXPECT_EQ(results->skill, "novice");
    // One frame of slack, since touches are only seen at frame boundaries.
    EXPECT_GE(firstSteer, novice.reactionSeconds - 1.0 / 60.0);
    EXPECT_GT(fastest, 0.0f) << "the finger did slide";
    // The profile gives screen widths per second, so the width converts it to the unit of the
    // touch positions; 0.1 percent allows for rounding.
    EXPECT_LE(fastest, novice.fingerWidthsPerSecond * width * 1.001f);
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
