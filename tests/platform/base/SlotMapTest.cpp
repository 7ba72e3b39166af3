/*
 * Checks the handles and the slot storage behind them. A handle pairs a slot index with a
 * generation, and removing an entry makes its handles stale, so a reused slot is told apart from
 * its earlier tenant. The map test is one long sequence in which each step relies on the slots
 * left by the steps before.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/SlotMap.h"

namespace sf {
namespace {

struct TestTag;
using TestHandle = Handle<TestTag>;

TEST(HandleTest, DefaultIsNullAndKeysRoundTrip) {
    const TestHandle none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(static_cast<bool>(none));
    const TestHandle h{7, 3};
    EXPECT_TRUE(h.valid());
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_EQ(TestHandle::FromKey(h.key()), h);
    // The generation fills the high 32 bits and the index the low ones: {7, 3} gives 3 * 2^32 + 7.
    EXPECT_EQ(h.key(), (uint64_t{3} << 32) | 7u);
    std::unordered_set<TestHandle> set{h, h, none};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SlotMapTest, StaleHandlesStopResolvingAndSlotsAreReusedLastFreedFirst) {
    SlotMap<std::string, TestTag> map;
    const TestHandle a = map.Add("a");
    const TestHandle b = map.Add("b");
    const TestHandle c = map.Add("c");
    EXPECT_EQ(map.size(), 3u);
    ASSERT_NE(map.Find(b), nullptr);
    EXPECT_EQ(*map.Find(b), "b");

    // The order matters below: a goes last, so its slot is handed out first.
    map.Remove(b);
    map.Remove(a);
    map.Remove(a);  // twice: no effect
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(a), nullptr);
    EXPECT_EQ(map.Find(b), nullptr);
    EXPECT_EQ(map.AtSlot(a.index), nullptr);

    const TestHandle d = map.Add("d");
    const TestHandle e = map.Add("e");
    EXPECT_EQ(d.index, a.index) << "the last freed slot comes first";
    EXPECT_EQ(e.index, b.index);
    EXPECT_EQ(d.generation, a.generation + 1);
    EXPECT_EQ(map.Find(a), nullptr) << "a reused slot does not revive the old handle";
    EXPECT_EQ(*map.Find(d), "d");
    ASSERT_NE(map.AtSlot(d.index), nullptr);
    EXPECT_EQ(*map.AtSlot(d.index), "d");
    EXPECT_EQ(map.Find(TestHandle{}), nullptr);
    EXPECT_EQ(map.Find(TestHandle{99, 1}), nullptr);

    // Slot order, not order of adding: d took a's slot and e took b's, both ahead of c.
    EXPECT_EQ(map.Handles(), (std::vector<TestHandle>{d, e, c}));
    std::string seen;
    map.ForEach([&](std::string& s) { seen += s; });
    EXPECT_EQ(seen, "dec");
}

}  // namespace
}  // namespace sf
