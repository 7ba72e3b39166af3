/*
 * Runs the enemy paths demo headless for its own set time and reads its report, checking that the
 * enemies hold still at first and have moved by the last line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

using EnemyPathsDemo = GameTest;

TEST_F(EnemyPathsDemo, EnemiesWaitThenWalk) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("enemy-paths", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(demo->headlessSeconds);

    ASSERT_GE(lines.size(), 10u);
    EXPECT_NE(lines[0].find("1.00, "), std::string::npos)
        << "enemies stand at twice their height: " << lines[0];
    // Cutting at the first space drops each line's leading field, so that only the rest is
    // compared between lines.
    const std::string before = lines[0].substr(lines[0].find(' '));
    const std::string stillBefore = lines[1].substr(lines[1].find(' '));
    EXPECT_EQ(before, stillBefore) << "nobody walks before the start";
    bool started = false;
    for (const std::string& line : lines) {
        started = started || line.find("the game starts") != std::string::npos;
    }
    EXPECT_TRUE(started);
    EXPECT_NE(lines.back().substr(lines.back().find(' ')), before);
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
