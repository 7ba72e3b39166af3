/*
 * Checks RaycastAll of the physics world: the order and content of the hits, filtering by distance
 * and layer mask, and whether a ray sees the current state of the scene. The Raycasts fixture lays
 * three boxes along +x and turns a hit list into one string of names, so a single comparison
 * covers both content and order. StillWall builds its own scene: a static box sits through several
 * steps, one change is applied, and after one more step the ray measures where the box is now.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace sf::test {
namespace {

class Raycasts : public PhysicsTest {
protected:
    // Unit boxes at x = 2, 5, 8 on layers 0, 1, 2 (the middle one a trigger), listed far to near so
    // creation order does not give the order away.
    void SetUp() override {
        Box("Far", glm::vec3(8.0f, 0.0f, 0.0f), glm::vec3(1.0f), false).SetLayer(2);
        Box("Middle", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f), true).SetLayer(1);
        Box("Near", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), false).SetLayer(0);
    }
    // Joins the names in the order of the hits, without sorting, so comparing the result also
    // checks the order; an empty list gives an empty string.
    std::string Names(const std::vector<RaycastHit>& hits) {
        std::string s;
        for (const RaycastHit& h : hits) {
            s += (s.empty() ? "" : ",") + h.collider->sceneObject().name();
        }
        return s;
    }
};

TEST_F(Raycasts, AllHitsNearestFirstWithPointNormalAndDistance) {
    // The direction has length 3, yet distances are expected in world units: counted in multiples
    // of the direction, the first would be 0.5 instead of 1.5.
    const auto hits = engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(3.0f, 0.0f, 0.0f));
    // Ends the test on a mismatch, which also keeps the loop below within the three entries of
    // expected.
    ASSERT_EQ(Names(hits), "Near,Middle,Far");
    // The faces turned to the origin: centre minus half size, so 2, 5 and 8 give 1.5, 4.5 and 7.5.
    const float expected[] = {1.5f, 4.5f, 7.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], 0.01f);
        EXPECT_NEAR(hits[i].point.x, expected[i], 0.01f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f);
    }
}

struct MaskCase {
    const char* name;
    float maxDistance;
    // Bit n admits layer n: 0b101 lets layers 0 and 2 through, so Middle on layer 1 drops out.
    uint32_t mask;
    const char* expected;
};

class RaycastMasks : public Raycasts, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMasks, DistanceAndLayerMaskFilter) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(Names(engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), c.maxDistance,
                                                  c.mask)),
              c.expected);
}

// With faces at 1.5, 4.5 and 7.5, a limit of 6 keeps two boxes and a limit of 1 ends before the
// first. The case name becomes part of the test name, so it must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastMasks,
                         ::testing::Values(MaskCase{"skip_layer_1", 100.0f, 0b101u, "Near,Far"},
                                           MaskCase{"only_layer_2", 100.0f, 0b100u, "Far"},
                                           MaskCase{"short", 6.0f, CollisionMatrix::kAllLayers,
                                                    "Near,Middle"},
                                           MaskCase{"too_short", 1.0f, CollisionMatrix::kAllLayers, ""},
                                           MaskCase{"empty_mask", 100.0f, 0u, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, SeesObjectsMovedSinceTheLastStepAndIgnoresTheMatrix) {
    engine().physics().collisionMatrix().SetAll(false);
    // Adds a second root object called Near, without a collider; this is why the search below
    // tests for the BoxCollider as well as the name.
    Make("Near").transform();
    SceneObject* near = nullptr;
    for (SceneObject* root : engine().scenes().activeScene().rootObjects()) {
        if (root->name() == "Near" && root->GetComponent<BoxCollider>() != nullptr) {
            near = root;
        }
    }
    ASSERT_NE(near, nullptr);
    // No physics step follows the move, so the ray has to pick up the new transform by itself. The
    // box then spans y from 2.5 to 3.5, and a ray along +y misses the two boxes left on the x
    // axis.
    near->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    const auto hits = engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 10.0f);
    ASSERT_EQ(Names(hits), "Near");
    EXPECT_NEAR(hits[0].distance, 2.5f, 0.01f);
}

TEST_F(Raycasts, ZeroDirectionHitsNothing) {
    // A zero vector cannot be normalised; the expected answer is an empty list.
    EXPECT_TRUE(engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(0.0f)).empty());
}

struct StillWallCase {
    const char* name;
    std::function<void(SceneObject& stand, SceneObject& wall, SceneObject& other)> change;
    float expectedDistance;  // of the first hit along +x from the origin, on layer 0; < 0: none
};

class StillWall : public PhysicsTest, public ::testing::WithParamInterface<StillWallCase> {};

// A static collider left alone for many steps is still found where each kind of change puts it.
TEST_P(StillWall, IsFoundWhereTheChangePutsIt) {
    const StillWallCase& c = GetParam();
    SceneObject& stand = Make("Stand");
    stand.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    // Placed at the same world position as its parent, so its local offset is zero; the reparented
    // case depends on that.
    SceneObject& wall = Box("Wall", glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(1.0f), false, &stand);
    SceneObject& other = Make("Other");
    other.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5; ++i) {
        engine().physics().Step(0.02f);
    }
    c.change(stand, wall, other);
    engine().physics().Step(0.02f);
    // Mask 1 admits layer 0 alone, so moving the wall to layer 4 takes it out of the result.
    const auto hits = engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 100.0f, 1u);
    if (c.expectedDistance < 0.0f) {
        EXPECT_TRUE(hits.empty());
        return;
    }
    // One hit exactly: a copy left behind at the old place would show up as a second.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, c.expectedDistance, 0.01f);
}

// Expected distance is the wall's centre minus its half size. Scaling the parent by 3 gives 5 -
// 1.5 = 3.5, as does resizing the box; shifting the box centre by -2 gives 3 - 0.5 = 2.5.
// Reparenting passes false and keeps the zero local offset, so the wall jumps to Other at x = 10
// and is hit at 9.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StillWall,
    ::testing::Values(StillWallCase{"unchanged", [](SceneObject&, SceneObject&, SceneObject&) {}, 4.5f},
                      StillWallCase{"parent_moved",
                                    [](SceneObject& stand, SceneObject&, SceneObject&) {
                                        stand.transform().SetPosition(glm::vec3(8.0f, 0.0f, 0.0f));
                                    },
                                    7.5f},
                      StillWallCase{"parent_scaled",
                                    [](SceneObject& stand, SceneObject&, SceneObject&) {
                                        stand.transform().SetLocalScale(glm::vec3(3.0f));
                                    },
                                    3.5f},
                      StillWallCase{"reparented",
                                    [](SceneObject&, SceneObject& wall, SceneObject& other) {
                                        wall.transform().SetParent(&other.transform(), false);
                                    },
                                    9.5f},
                      StillWallCase{"resized",
                                    [](SceneObject&, SceneObject& wall, SceneObject&) {
                                        wall.GetComponent<BoxCollider>()->size = glm::vec3(3.0f);
                                    },
                                    3.5f},
                      StillWallCase{"recentred",
                                    [](SceneObject&, SceneObject& wall, SceneObject&) {
                                        wall.GetComponent<BoxCollider>()->center =
                                            glm::vec3(-2.0f, 0.0f, 0.0f);
                                    },
                                    2.5f},
                      StillWallCase{"moved_layer",
                                    [](SceneObject&, SceneObject& wall, SceneObject&) { wall.SetLayer(4); },
                                    -1.0f},
                      StillWallCase{"disabled",
                                    [](SceneObject&, SceneObject& wall, SceneObject&) {
                                        wall.GetComponent<BoxCollider>()->SetEnabled(false);
                                    },
                                    -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sf::test
