#include <gtest/gtest.h>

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
    std::string Names(const std::vector<RaycastHit>& hits) {
        std::string s;
        for (const RaycastHit& h : hits) {
            s += (s.empty() ? "" : ",") + h.collider->sceneObject().name();
        }
        return s;
    }
};

TEST_F(Raycasts, AllHitsNearestFirstWithPointNormalAndDistance) {
    const auto hits = engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(3.0f, 0.0f, 0.0f));
    ASSERT_EQ(Names(hits), "Near,Middle,Far");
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
    Make("Near").transform();
    SceneObject* near = nullptr;
    for (SceneObject* root : engine().scenes().activeScene().rootObjects()) {
        if (root->name() == "Near" && root->GetComponent<BoxCollider>() != nullptr) {
            near = root;
        }
    }
    ASSERT_NE(near, nullptr);
    near->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    const auto hits = engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 10.0f);
    ASSERT_EQ(Names(hits), "Near");
    EXPECT_NEAR(hits[0].distance, 2.5f, 0.01f);
}

TEST_F(Raycasts, ZeroDirectionHitsNothing) {
    EXPECT_TRUE(engine().physics().RaycastAll(glm::vec3(0.0f), glm::vec3(0.0f)).empty());
}

}  // namespace
}  // namespace sf::test
