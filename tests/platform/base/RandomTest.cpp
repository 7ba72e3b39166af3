/*
 * Checks that the generators repeat for a given seed and that their values stay within the stated
 * ranges. The tests use fixed seeds almost throughout, so a failure comes back the same way on the
 * next run. Float ranges include both ends, while integer ranges leave out the upper one.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/base/Random.h"

namespace sf {
namespace {

// Starts a new generator on each call, so equal results depend on the seed alone.
std::vector<float> Draws(uint32_t seed, int count) {
    Random random(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.Value());
    return values;
}

TEST(RandomTest, SameSeedSameSequence) {
    for (uint32_t seed : {0u, 1u, 5489u, 0xDEADBEEFu}) {
        EXPECT_EQ(Draws(seed, 100), Draws(seed, 100)) << seed;
    }
    EXPECT_NE(Draws(1, 100), Draws(2, 100));
    Random random(7);
    // Values in braces are drawn from left to right, so the order is fixed here and in the
    // comparison below.
    const std::vector<float> first = {random.Value(), random.Value()};
    random.Seed(7);
    EXPECT_EQ(first, (std::vector<float>{random.Value(), random.Value()}));
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    struct Case {
        float min, max;
    };
    // The last two cases are a range of one value and one with its ends swapped, which still gives
    // values between them.
    for (const Case& c : {Case{0, 1}, Case{-5, 5}, Case{2, 2}, Case{3, -3}}) {
        Random random(42);
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    // The top draw maps to exactly 1 (and hence to max).
    EXPECT_EQ(static_cast<float>(0xFFFFFFu) / 16777215.0f, 1.0f);
}

TEST(RandomTest, IntRangesAreHalfOpenAndCoverEveryValue) {
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{-100, 100}}) {
        Random random(99);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Range 0 to 3 gives 0, 1 and 2: three values. Even the widest case has 200 values for
        // 20000 draws, about 100 each, so a missing value points to a wrong range.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
    Random random(1);
    // An empty range gives its lower end. Swapped ends count as empty here too, unlike with
    // floats.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, HsvColoursStayInTheirRanges) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const Color c = random.ColorHSV(0.0f, 1.0f, 0.5f, 1.0f, 0.8f, 1.0f);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // The small allowance covers rounding on the way to RGB and back.
        ASSERT_GE(s, 0.5f - 1e-4f);
        ASSERT_GE(v, 0.8f - 1e-4f);
        ASSERT_EQ(c.a, 1.0f);
    }
}

TEST(TickSeededRandomTest, DeterministicForAGivenSeedAndBounded) {
    // Two generators with one seed must stay in step, so each loop pass draws exactly once from
    // both.
    TickSeededRandom a(1234), b(1234);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.Next(7);
        ASSERT_EQ(v, b.Next(7));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
    TickSeededRandom fromClock;
    // No seed is given, so the value is not known beforehand and just its upper bound is checked.
    EXPECT_LT(fromClock.Next(10), 10);
}

}  // namespace
}  // namespace sf
