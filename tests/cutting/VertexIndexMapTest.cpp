#include "cutting/VertexIndexMap.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sawfly {
namespace {

// What the map stands in for: the first index whose position equals positions[v], by a search from
// the front (kNone for a position with a NaN component, which equals nothing).
std::vector<int32_t> FirstsByLinearSearch(const std::vector<glm::vec3>& positions) {
    std::vector<int32_t> firsts(positions.size(), VertexIndexMap::kNone);
    for (size_t v = 0; v < positions.size(); ++v) {
        for (size_t u = 0; u <= v; ++u) {
            if (VertexIndexMap::SamePosition(positions[u], positions[v])) {
                firsts[v] = static_cast<int32_t>(u);
                break;
            }
        }
    }
    return firsts;
}

// A grid of `count` distinct points with every `repeatEvery`-th one a copy of a point far back.
std::vector<glm::vec3> GridWithRepeats(size_t count, size_t repeatEvery) {
    std::vector<glm::vec3> positions;
    for (size_t i = 0; i < count; ++i) {
        if (repeatEvery != 0 && i > 0 && i % repeatEvery == 0) {
            positions.push_back(positions[(i * 7919) % i]);
        } else {
            positions.emplace_back(static_cast<float>(i % 37) * 0.25f, static_cast<float>(i / 37) * 0.5f,
                                   static_cast<float>(i % 5) - 2.0f);
        }
    }
    return positions;
}

struct Case {
    std::string name;
    std::vector<glm::vec3> positions;
    size_t expected;  // the map's Reset size: smaller than the list makes RecordAll grow it
};

std::vector<Case> Cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"empty", {}, 0},
        {"one point", {{1.0f, 2.0f, 3.0f}}, 1},
        {"all the same", std::vector<glm::vec3>(50, glm::vec3(0.5f, -1.0f, 2.0f)), 50},
        {"signed zeros are one position",
         {{0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f}, {1.0f, -0.0f, 0.0f}, {1.0f, 0.0f, -0.0f}},
         4},
        {"NaN equals nothing, not even itself",
         {{nan, 0.0f, 0.0f}, {nan, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, nan, 1.0f}, {0.0f, 0.0f, 0.0f}},
         5},
        {"repeats far apart", GridWithRepeats(5000, 3), 5000},
        {"grows from a small table", GridWithRepeats(20000, 11), 0},
        {"all distinct", GridWithRepeats(3000, 0), 3000},
    };
}

TEST(VertexIndexMap, RecordAllFindsTheFirstEqualPositionAsALinearSearchWould) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        VertexIndexMap map;
        map.Reset(c.expected);
        std::vector<int32_t> firsts;
        map.RecordAll(c.positions, firsts);
        const std::vector<int32_t> expected = FirstsByLinearSearch(c.positions);
        EXPECT_EQ(firsts, expected);

        // Each recorded position is found again, and a position not in the list is not.
        size_t distinct = 0;
        for (size_t v = 0; v < c.positions.size(); ++v) {
            if (expected[v] == static_cast<int32_t>(v))
                ++distinct;
            EXPECT_EQ(map.Find(c.positions, c.positions[v]), expected[v]) << "position " << v;
        }
        EXPECT_EQ(map.size(), distinct);
        EXPECT_EQ(map.Find(c.positions, glm::vec3(-1000.0f, 1000.0f, 0.125f)), VertexIndexMap::kNone);

        // The same, one vertex at a time as a cut appends them, from a table that has to grow.
        VertexIndexMap added;
        added.Reset(0);
        std::vector<glm::vec3> appended;
        for (size_t v = 0; v < c.positions.size(); ++v) {
            const glm::vec3& p = c.positions[v];
            int32_t found = added.Find(appended, p);
            appended.push_back(p);
            if (found == VertexIndexMap::kNone && VertexIndexMap::Recordable(p)) {
                added.Add(appended, static_cast<int32_t>(v));
                found = static_cast<int32_t>(v);
            }
            ASSERT_EQ(found, expected[v]) << "position " << v << " added one at a time";
        }
        EXPECT_EQ(added.size(), distinct);
    }
}

TEST(VertexIndexMap, RecordingTheSameListAgainFindsWhatWasRecordedFirst) {
    const std::vector<glm::vec3> positions = GridWithRepeats(4000, 7);
    VertexIndexMap map;
    map.Reset(16);
    std::vector<int32_t> first;
    map.RecordAll(positions, first);
    const size_t recorded = map.size();
    std::vector<int32_t> again;
    map.RecordAll(positions, again);
    EXPECT_EQ(again, first);
    EXPECT_EQ(map.size(), recorded);
}

}  // namespace
}  // namespace sawfly
