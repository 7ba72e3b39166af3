#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/autoplay/AutoplayBot.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

class PlayDemo : public GameTest {};

// The demo hands the controls to the autoplay bot, whose level lines go to the demo's report.
TEST_F(PlayDemo, TheAutoplayBotPlaysTheShippedGame) {
    std::vector<std::string> lines;
    ASSERT_NE(BuildDemo("play", lines), nullptr);
    Tick(3);
    const std::vector<AutoplayBot*> bots = engine().scenes().FindActiveComponents<AutoplayBot>();
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots.front()->firstLevel, 1);
    bots.front()->print("level line");
    EXPECT_EQ(lines, std::vector<std::string>{"level line"});
}

}  // namespace
}  // namespace sawfly::test
