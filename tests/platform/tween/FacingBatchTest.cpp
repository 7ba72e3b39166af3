#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/tween/FacingBatch.h"

namespace sf::test {
namespace {

struct Case {
    glm::vec3 direction;
    AxisLock locks;
};

// Every branch of a facing: turning or not, straight back, straight up and down, locked angles,
// tiny and large directions.
const Case kCases[] = {
    {{0.0f, 0.0f, 1.0f}, AxisLock::None},
    {{0.3f, -0.2f, 0.9f}, AxisLock::None},
    {{-2.0f, 1.0f, -0.5f}, AxisLock::None},
    {{0.0f, 0.0f, -3.0f}, AxisLock::None},
    {{0.0f, 4.0f, 0.0f}, AxisLock::None},
    {{0.0f, -1e-3f, 0.0f}, AxisLock::None},
    {{1e-3f, 2e-3f, -1e-3f}, AxisLock::None},
    {{250.0f, -80.0f, 310.0f}, AxisLock::None},
    {{0.7f, 0.4f, -0.6f}, AxisLock::X},
    {{0.7f, 0.4f, -0.6f}, AxisLock::Y},
    {{0.7f, 0.4f, -0.6f}, AxisLock::X | AxisLock::Z},
    {{-0.1f, 0.0f, -0.0f}, AxisLock::None},
    {{0.0f, 2.0f, 0.0f}, AxisLock::X},
    {{1.0f, 1.0f, 1.0f}, AxisLock::X | AxisLock::Y},
};

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(FacingBatch, EveryLaneGivesTheBitsOfAFacingWorkedOutAlone) {
    const size_t count = std::size(kCases);
    // Every batch size, so each case lands in every lane and next to unused lanes.
    for (size_t size = 1; size <= FacingBatch::kCapacity; ++size) {
        for (size_t offset = 0; offset < count; ++offset) {
            FacingBatch batch;
            std::vector<size_t> cases;
            for (size_t i = 0; i < size; ++i) {
                const Case& c = kCases[(offset + i) % count];
                EXPECT_EQ(batch.Add(c.direction, c.locks), i);
                cases.push_back((offset + i) % count);
            }
            EXPECT_TRUE(batch.full() == (size == FacingBatch::kCapacity));
            batch.Solve();
            for (size_t i = 0; i < size; ++i) {
                const Case& c = kCases[cases[i]];
                const glm::quat alone = FacingBatch::Facing(c.direction, c.locks);
                SCOPED_TRACE(testing::Message() << "case " << cases[i] << " in lane " << i << " of " << size);
                EXPECT_EQ(Bits(batch[i].w), Bits(alone.w));
                EXPECT_EQ(Bits(batch[i].x), Bits(alone.x));
                EXPECT_EQ(Bits(batch[i].y), Bits(alone.y));
                EXPECT_EQ(Bits(batch[i].z), Bits(alone.z));
            }
        }
    }
}

TEST(FacingBatch, FacesTheDirectionWithNoRollAndKeepsLockedAnglesAtZero) {
    const glm::vec3 d = glm::normalize(glm::vec3(0.6f, -0.3f, -0.7f));
    const glm::quat q = FacingBatch::Facing(d, AxisLock::None);
    const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::length(forward - d), 0.0f, 1e-5f);
    EXPECT_NEAR((q * glm::vec3(1.0f, 0.0f, 0.0f)).y, 0.0f, 1e-5f);  // right stays level: no roll
    // Pitch locked: the forward vector stays level, turned towards the direction.
    const glm::vec3 level = FacingBatch::Facing(d, AxisLock::X) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(level.y, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(level - glm::normalize(glm::vec3(d.x, 0.0f, d.z))), 0.0f, 1e-5f);
    // Yaw locked: only the pitch is taken.
    const glm::vec3 pitched = FacingBatch::Facing(d, AxisLock::Y) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(pitched.x, 0.0f, 1e-6f);
    EXPECT_NEAR(pitched.y, d.y, 1e-5f);
}

}  // namespace
}  // namespace sf::test
