/*
 * Checks the frame-time percentiles on their own, then the two text lines built from added frames.
 * RecentLine looks back over the window given to the constructor, while Summary covers all frames
 * added, so the same input must give different figures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FrameStats.h"

namespace sf::test {
namespace {

TEST(FrameStatsTest, PercentilesByNearestRank) {
    // Built in descending order, so a Percentile that skipped sorting would fail.
    const std::vector<double> hundred = [] {
        std::vector<double> v;
        for (int i = 100; i >= 1; --i)
            v.push_back(i);
        return v;
    }();
    struct Case {
        std::vector<double> values;
        double percent;
        double expected;
    };
    // The rank is percent / 100 * count, rounded up: of three values, 34 % is 1.02 and takes the
    // second, 33 % is 0.99 and takes the first. 0 % still takes the first, and no values give 0.
    const Case cases[] = {
        {{}, 50.0, 0.0},
        {{7.0}, 50.0, 7.0},
        {{7.0}, 99.0, 7.0},
        {{3.0, 1.0, 2.0}, 50.0, 2.0},
        {{3.0, 1.0, 2.0}, 34.0, 2.0},
        {{3.0, 1.0, 2.0}, 33.0, 1.0},
        {{4.0, 1.0, 3.0, 2.0}, 50.0, 2.0},
        {{4.0, 1.0, 3.0, 2.0}, 100.0, 4.0},
        {hundred, 50.0, 50.0},
        {hundred, 90.0, 90.0},
        {hundred, 99.0, 99.0},
        {hundred, 99.5, 100.0},
        {hundred, 0.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FrameStats::Percentile(c.values, c.percent), c.expected)
            << c.values.size() << " values, " << c.percent << " %";
}

TEST(FrameStatsTest, LinesCoverTheRecentWindowAndTheSummaryTheWholeRun) {
    FrameStats stats(4);
    // Four slow frames, then four fast ones: the window sees only the fast ones.
    for (int i = 0; i < 4; ++i)
        stats.Add(40.0, 10.0, 100);
    for (int i = 0; i < 4; ++i)
        stats.Add(10.0, 5.0, 20);
    EXPECT_EQ(stats.frames(), 8u);
    EXPECT_EQ(stats.RecentLine(), "frame p50 10.00 p90 10.00 p99 10.00 ms | game 50% | 20 draws");
    // Game time is 60 of 200 ms, so 30%; draws are 480 / 8 = 60.
    EXPECT_EQ(stats.Summary(), "8 frames: frame p50 10.00 p90 40.00 p99 40.00 ms | game 30% | 60 draws");
    EXPECT_EQ(FrameStats().Summary(), "0 frames: frame p50 0.00 p90 0.00 p99 0.00 ms | game 0% | 0 draws");
    // Frames that drew nothing (headless, between screenshots) do not dilute the draw calls.
    FrameStats headless;
    headless.Add(0.05, 0.05, 0);
    headless.Add(3.0, 1.0, 90);
    headless.Add(0.05, 0.05, 0);
    // The game share still counts all frames, 1.1 of 3.1 ms.
    EXPECT_EQ(headless.Summary(), "3 frames: frame p50 0.05 p90 3.00 p99 3.00 ms | game 35% | 90 draws");
}

}  // namespace
}  // namespace sf::test
