/*
 * Pins down how a SeedSource hands out seeds before any setup, after deriving from a number and
 * while replaying a list. A source is stateful: each Next() moves it on, so the order of calls is
 * part of what these tests expect. Draw collects a run of seeds, which lets two sources be
 * compared as whole sequences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/SeedSource.h"

namespace sf {
namespace {

std::vector<uint32_t> Draw(SeedSource& source, int count) {
    std::vector<uint32_t> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(source.Next());
    return seeds;
}

TEST(SeedSource, DerivedSeedsRepeatForTheSameNumberAndDifferForAnother) {
    SeedSource a, b, c;
    a.DeriveFrom(7);
    b.DeriveFrom(7);
    c.DeriveFrom(8);
    const std::vector<uint32_t> seeds = Draw(a, 4);
    EXPECT_EQ(seeds, Draw(b, 4));
    EXPECT_NE(seeds, Draw(c, 4));
    // Each shuffle gets a seed of its own.
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_EQ(a.origin(), SeedSource::Origin::Derived);
}

TEST(SeedSource, AReplayHandsBackTheRecordedSeedsAndTellsWhenItRunsPastThem) {
    SeedSource source;
    source.Replay({11, 22});
    EXPECT_EQ(source.Next(), 11u);
    EXPECT_EQ(source.Next(), 22u);
    EXPECT_FALSE(source.replayOverrun());
    // Using up the list exactly is no overrun; this third draw, with nothing recorded left, sets
    // the flag and still counts in drawn().
    source.Next();
    EXPECT_TRUE(source.replayOverrun());
    EXPECT_EQ(source.drawn(), 3u);
}

TEST(SeedSource, TheObserverSeesEverySeedWhateverItsOrigin) {
    SeedSource source;
    std::vector<uint32_t> seen;
    source.SetObserver([&seen](uint32_t seed) { seen.push_back(seed); });
    const uint32_t fromClock = source.Next();
    source.DeriveFrom(3);
    const uint32_t derived = source.Next();
    source.Replay({5});
    source.Next();
    EXPECT_EQ(seen, (std::vector<uint32_t>{fromClock, derived, 5}));
}

}  // namespace
}  // namespace sf
