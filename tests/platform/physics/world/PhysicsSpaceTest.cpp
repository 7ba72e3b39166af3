// The physics space on its own: descriptions in, handles, placements and overlap pairs out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/world/PhysicsSpace.h"

namespace sf {
namespace {

// Describes a unit box with no rotation or scale. Layer and body keep their defaults; a caller
// that needs them sets them on the returned copy.
ColliderDesc BoxAt(const glm::vec3& position, uint64_t group, bool trigger = false) {
    ColliderDesc desc;
    desc.shape.kind = ColliderShape::Kind::Box;
    desc.shape.size = glm::vec3(1.0f);
    desc.localToWorld = glm::translate(glm::mat4(1.0f), position);
    desc.group = group;
    desc.trigger = trigger;
    return desc;
}

// Builds the expected pair from the handle keys through MakeOverlapPair, so the tests do not
// depend on how a pair orders its two sides.
OverlapPair PairOf(ColliderHandle a, ColliderHandle b) {
    return MakeOverlapPair(a.key(), b.key());
}

// Follows one trigger and one solid box through apart, overlapping, still overlapping, apart and
// removed. The gate spans -0.5 to 0.5 on x; a probe at 0.5 spans 0 to 1 and overlaps it, while one
// at 5 is well clear.
TEST(PhysicsSpaceTest, OverlapPairsBeginAndEndAsDescriptionsMove) {
    PhysicsSpace space;
    // The same result object goes into each step, so a step must replace the lists of the one
    // before: the empty checks below would fail if entries piled up.
    PhysicsSpace::StepResult result;
    const ColliderHandle gate = space.AddCollider(BoxAt(glm::vec3(0.0f), 1, true));
    const ColliderHandle probe = space.AddCollider(BoxAt(glm::vec3(5.0f, 0.0f, 0.0f), 2));
    space.Step(0.02f, result);
    EXPECT_TRUE(result.begun.empty());
    EXPECT_EQ(space.colliderCount(), 2u);

    space.UpdateCollider(probe, BoxAt(glm::vec3(0.5f, 0.0f, 0.0f), 2));
    space.Step(0.02f, result);
    EXPECT_EQ(result.begun, std::vector<OverlapPair>{PairOf(gate, probe)});
    EXPECT_TRUE(result.ended.empty());
    EXPECT_EQ(space.overlapCount(), 1u);

    space.Step(0.02f, result);
    EXPECT_TRUE(result.begun.empty()) << "an overlap begins once";

    space.UpdateCollider(probe, BoxAt(glm::vec3(5.0f, 0.0f, 0.0f), 2));
    space.Step(0.02f, result);
    EXPECT_EQ(result.ended, std::vector<OverlapPair>{PairOf(gate, probe)});

    space.UpdateCollider(probe, BoxAt(glm::vec3(0.5f, 0.0f, 0.0f), 2));
    space.Step(0.02f, result);
    ASSERT_EQ(result.begun.size(), 1u);
    // Removal drops the pair from the count immediately, and the next step must not report it as
    // ended. Whoever removes a collider therefore cannot wait for an end event.
    space.RemoveCollider(probe);
    EXPECT_EQ(space.overlapCount(), 0u) << "leaving ends the overlap silently";
    space.Step(0.02f, result);
    EXPECT_TRUE(result.ended.empty());
    space.UpdateCollider(probe, BoxAt(glm::vec3(0.0f), 2));  // a stale handle does nothing
    EXPECT_EQ(space.colliderCount(), 1u);
}

// One combination of groups, trigger flags and layer setting, with the verdict expected for it.
struct PairCase {
    const char* name;
    uint64_t groupA;
    uint64_t groupB;
    bool triggerA;
    bool triggerB;
    bool layersCollide;
    bool overlaps;
};

class PhysicsSpacePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(PhysicsSpacePairs, ReportOnlyQualifyingPairs) {
    const PairCase& c = GetParam();
    PhysicsSpace space;
    space.collisionMatrix().SetLayersCollide(3, 4, c.layersCollide);
    // The boxes are 0.3 apart and one unit wide, so they overlap in every case; the rules alone
    // decide whether the pair is reported.
    ColliderDesc a = BoxAt(glm::vec3(0.0f), c.groupA, c.triggerA);
    a.layer = 3;
    ColliderDesc b = BoxAt(glm::vec3(0.3f, 0.0f, 0.0f), c.groupB, c.triggerB);
    b.layer = 4;
    space.AddCollider(a);
    space.AddCollider(b);
    PhysicsSpace::StepResult result;
    space.Step(0.02f, result);
    EXPECT_EQ(result.begun.size(), c.overlaps ? 1u : 0u);
}

// A pair needs at least one trigger, layers that may collide, and two different groups. Group 0
// means no group: 7 and 7 are kept apart, but 0 and 0 are reported.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSpacePairs,
                         ::testing::Values(PairCase{"trigger_and_solid", 1, 2, true, false, true, true},
                                           PairCase{"two_triggers", 1, 2, true, true, true, true},
                                           PairCase{"two_solids", 1, 2, false, false, true, false},
                                           PairCase{"one_group", 7, 7, true, false, true, false},
                                           PairCase{"no_group", 0, 0, true, false, true, true},
                                           PairCase{"layers_apart", 1, 2, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSpaceTest, DynamicBodyFallsReportsItsPlacementAndIsTeleportedWhenMoved) {
    PhysicsSpace space;
    BodyDesc crate;
    crate.position = glm::vec3(0.0f, 10.0f, 0.0f);
    // The body comes first because the collider's description has to carry its handle.
    const BodyHandle body = space.AddBody(crate);
    ColliderDesc shape = BoxAt(crate.position, 1);
    shape.body = body;
    const ColliderHandle collider = space.AddCollider(shape);
    PhysicsSpace::StepResult result;
    space.Step(0.02f, result);
    EXPECT_EQ(space.ColliderBody(collider), body);
    ASSERT_EQ(result.moved.size(), 1u);
    EXPECT_EQ(result.moved[0].body, body);
    EXPECT_LT(result.moved[0].position.y, 10.0f);
    // Speed is updated before position: after one step it is 9.81 * 0.02 = 0.1962, which moves the
    // crate by 0.1962 * 0.02, about 0.0039. Moving with the old speed would give no drop at all.
    EXPECT_NEAR(result.moved[0].position.y, 10.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
    // Hands the reported placement back, so the description passed next differs from the last
    // known one and counts as a move.
    space.WrittenBack(body, result.moved[0].position, result.moved[0].rotation);

    crate.position = glm::vec3(3.0f, 20.0f, 0.0f);
    space.UpdateBody(body, crate);
    shape.localToWorld = glm::translate(glm::mat4(1.0f), crate.position);
    // The collider carries its own world matrix, so it is updated along with the body to keep the
    // two in agreement.
    space.UpdateCollider(collider, shape);
    space.Step(0.02f, result);
    ASSERT_EQ(result.moved.size(), 1u);
    EXPECT_NEAR(result.moved[0].position.x, 3.0f, 1e-5f);
    // With the speed kept, the second step drops the crate by about 0.0078, to roughly 19.992.
    EXPECT_GT(result.moved[0].position.y, 19.9f) << "teleported, velocity kept";

    // Shot upwards at x = 3, where the crate is now; a shape left at x = 0 would be missed.
    const std::vector<RayHit> hits =
        space.RaycastAll(glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 100.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, collider);

    space.RemoveBody(body);
    EXPECT_EQ(space.bodyCount(), 0u);
    // A default handle names no collider, so the lookup must return an invalid body handle.
    EXPECT_FALSE(space.ColliderBody(ColliderHandle{}).valid());
}

}  // namespace
}  // namespace sf
