/*
 * Checks that a LocalFrame captured from a Transform converts points and vectors into that
 * transform's space with the very bits the transform itself returns. One test builds parent chains
 * level by level and compares both answers for several probes. The other moves the transform
 * between two captures to show that a frame does not follow it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/LocalFrame.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class LocalFrameTest : public EngineTest {};

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Placement {
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
};

struct ChainCase {
    std::string name;
    std::vector<Placement> chain;  // root first
};

// Bit for bit: the same float operations in the same order as the transform's own answers.
TEST_F(LocalFrameTest, AnswersExactlyAsTheTransformDoes) {
    const ChainCase cases[] = {
        {"a root", {{{1.5f, -2.0f, 3.25f}, {10.0f, 20.0f, 30.0f}, {1.0f, 1.0f, 1.0f}}}},
        {"a deep chain",
         {{{0.3f, 0.0f, 7.0f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
          {{-4.0f, 1.0f, 0.5f}, {33.0f, -12.0f, 5.0f}, {2.0f, 0.5f, 3.0f}},
          {{0.1f, 0.2f, 0.3f}, {-70.0f, 0.0f, 11.0f}, {1.0f, 1.0f, 1.0f}},
          {{9.0f, -9.0f, 1.0f}, {1.0f, 2.0f, 3.0f}, {0.7f, 1.3f, 0.9f}}}},
        {"a zero scale",
         {{{1.0f, 2.0f, 3.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 0.0f, 2.0f}},
          {{0.5f, 0.5f, 0.5f}, {15.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}}},
    };
    const glm::vec3 probes[] = {{0.0f, 0.0f, 0.0f}, {1.0f, -2.0f, 3.0f}, {-123.456f, 0.001f, 98.7f}};
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = nullptr;
        for (const Placement& p : c.chain) {
            SceneObject& level = Make("level", parent);
            level.transform().SetLocalPosition(p.position);
            level.transform().SetLocalEulerAngles(p.eulerDegrees);
            level.transform().SetLocalScale(p.scale);
            // The next placement becomes a child of this one, so after the loop parent is the
            // deepest level. A chain needs at least one placement, or parent stays null.
            parent = &level;
        }
        const Transform& deepest = parent->transform();
        const LocalFrame frame(deepest);
        for (const glm::vec3& probe : probes) {
            const glm::vec3 point = frame.InverseTransformPoint(probe);
            const glm::vec3 vector = frame.InverseTransformVector(probe);
            const glm::vec3 wantedPoint = deepest.InverseTransformPoint(probe);
            const glm::vec3 wantedVector = deepest.InverseTransformVector(probe);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(Bits(point[axis]), Bits(wantedPoint[axis]));
                EXPECT_EQ(Bits(vector[axis]), Bits(wantedVector[axis]));
            }
        }
    }
}

// A capture is a snapshot: it keeps the placement it was taken at until captured again.
TEST_F(LocalFrameTest, KeepsThePlacementOfItsCapture) {
    SceneObject& rig = Make("rig");
    rig.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    LocalFrame frame(rig.transform());
    // The frame still has the rig at (5, 0, 0), so the point (5, 0, 0) maps to the origin. After
    // the second capture the rig is at (0, 0, 8) and the same point gives (5, 0, 0 - 8).
    rig.transform().SetLocalPosition({0.0f, 0.0f, 8.0f});
    EXPECT_EQ(frame.InverseTransformPoint({5.0f, 0.0f, 0.0f}), glm::vec3(0.0f));
    frame.Capture(rig.transform());
    EXPECT_EQ(frame.InverseTransformPoint({5.0f, 0.0f, 0.0f}), glm::vec3(5.0f, 0.0f, -8.0f));
}

}  // namespace
}  // namespace sf::test
