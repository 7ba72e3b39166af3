/*
 * Runs the rig demo for six seconds and reads the saw's x from each report line, to show that it
 * swings past both sides of zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/rig/RigFixture.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/scene/Scene.h"

namespace sawfly::test {
namespace {

using RigDemoTest = RigTest;

TEST_F(RigDemoTest, TheSawSwingsToBothSidesBehindTheSweepingFinger) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("rig", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(6.0f);
    EXPECT_EQ(log().errorCount(), 0u);
    ASSERT_GE(lines.size(), 20u);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const std::string& line : lines) {
        const size_t at = line.find("saw x=");
        ASSERT_NE(at, std::string::npos) << line;
        // The 6 skips the length of "saw x="; stof then reads the number and stops at the first
        // character that cannot belong to it.
        const float x = std::stof(line.substr(at + 6));
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GT(highest, 1.0f);
}

}  // namespace
}  // namespace sawfly::test
