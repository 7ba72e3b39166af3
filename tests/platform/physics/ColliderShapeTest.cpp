/*
 * Checks the volume that colliders really occupy by shooting rays at them and comparing the hit
 * distance with one worked out by hand. The cases cover boxes fitted to a mesh, scaled and
 * mirrored parents, capsules with uneven scale and fields edited between queries. No test ticks
 * the engine, so the query itself has to see the current transforms and fields.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"

namespace sf::test {
namespace {

class ColliderShapes : public PhysicsTest {
protected:
    // Returns -1 for a miss, which no real distance can equal, so a case can expect a miss as a
    // plain number. The tests place one collider at a time, so the front hit belongs to it.
    float HitDistance(glm::vec3 origin, glm::vec3 direction) {
        const auto hits = engine().physics().RaycastAll(origin, direction, 100.0f);
        return hits.empty() ? -1.0f : hits.front().distance;
    }
};

TEST_F(ColliderShapes, BoxWithoutSizeEnclosesTheMeshBounds) {
    SceneObject& o = Make("Half");
    auto mesh = std::make_shared<Mesh>();
    // The bounds run from (-1, 0, -2) to (3, 4, 2), which gives centre (1, 2, 0) and size 4 on
    // each axis. The ray from x = 10 meets the face at x = 3 after 7 units.
    mesh->SetVertices({{-1.0f, 0.0f, -2.0f}, {3.0f, 4.0f, 2.0f}, {0.0f, 1.0f, 0.0f}});
    o.AddComponent<MeshFilter>().mesh = mesh;
    BoxCollider& box = o.AddComponent<BoxCollider>();
    EXPECT_EQ(box.center, glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(box.size, glm::vec3(4.0f, 4.0f, 4.0f));
    EXPECT_NEAR(HitDistance(glm::vec3(10.0f, 2.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)), 7.0f, 0.01f);
}

TEST_F(ColliderShapes, BoxWithoutMeshOrWithASizeKeepsItsOwn) {
    BoxCollider& plain = Make("Plain").AddComponent<BoxCollider>();
    EXPECT_EQ(plain.size, glm::vec3(1.0f));
    SceneObject& inactive = Make("Given");
    // While the object is inactive the size can be set before the collider goes live. The mesh
    // would give a size of 10, so keeping (2, 3, 4) shows that a given size wins over fitting.
    inactive.SetActive(false);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-5.0f, -5.0f, -5.0f}, {5.0f, 5.0f, 5.0f}});
    inactive.AddComponent<MeshFilter>().mesh = mesh;
    BoxCollider& given = inactive.AddComponent<BoxCollider>();
    given.size = glm::vec3(2.0f, 3.0f, 4.0f);
    inactive.SetActive(true);
    EXPECT_EQ(given.size, glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(given.center, glm::vec3(0.0f));
}

// One parent scale and child position, with a ray whose hit distance tells where the box ended up
// in the world.
struct ScaleCase {
    const char* name;
    glm::vec3 parentScale;
    glm::vec3 childLocal;
    glm::vec3 rayOrigin;
    glm::vec3 rayDirection;
    float expectedDistance;  // -1: no hit
};

class ScaledColliders : public ColliderShapes, public ::testing::WithParamInterface<ScaleCase> {};

// A unit box collider on a child, under a scaled (possibly mirrored) parent.
TEST_P(ScaledColliders, OccupyTheScaledVolume) {
    const ScaleCase& c = GetParam();
    SceneObject& parent = Make("Parent");
    parent.transform().SetLocalScale(c.parentScale);
    parent.transform().SetLocalEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    // Replaces the 30 degree turn, so the parent ends unrotated and the expected distances can be
    // read along the world axes.
    parent.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    SceneObject& child = Make("Child", &parent);
    child.transform().SetLocalPosition(c.childLocal);
    child.AddComponent<BoxCollider>();
    EXPECT_NEAR(HitDistance(c.rayOrigin, c.rayDirection), c.expectedDistance, 0.01f);
}

// Worked distances: in mirrored_hit the ray from z = 5 meets the near face at z = -1 after 6. In
// all_negative the child at local x = 2 sits at -2 and its box starts at -2.5, so a ray from -5
// travels 2.5. In stretched the half width is 1.5, and 5 - 1.5 = 3.5. The mirrored_empty_side case
// aims at z = 2, where the box would be if the mirroring were ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledColliders,
    ::testing::Values(
        // Mirrored along z: the child at local z = 1 sits at world z = -2, its box spans z -3..-1.
        ScaleCase{"mirrored_hit",
                  {2.0f, 2.0f, -2.0f},
                  {0.0f, 0.0f, 1.0f},
                  {0.0f, 0.0f, 5.0f},
                  {0.0f, 0.0f, -1.0f},
                  6.0f},
        ScaleCase{"mirrored_side",
                  {2.0f, 2.0f, -2.0f},
                  {0.0f, 0.0f, 1.0f},
                  {5.0f, 0.0f, -2.0f},
                  {-1.0f, 0.0f, 0.0f},
                  4.0f},
        ScaleCase{"mirrored_empty_side",
                  {2.0f, 2.0f, -2.0f},
                  {0.0f, 0.0f, 1.0f},
                  {5.0f, 0.0f, 2.0f},
                  {-1.0f, 0.0f, 0.0f},
                  -1.0f},
        ScaleCase{"all_negative",
                  {-1.0f, -1.0f, -1.0f},
                  {2.0f, 0.0f, 0.0f},
                  {-5.0f, 0.0f, 0.0f},
                  {1.0f, 0.0f, 0.0f},
                  2.5f},
        ScaleCase{"stretched",
                  {3.0f, 1.0f, 1.0f},
                  {0.0f, 0.0f, 0.0f},
                  {5.0f, 0.0f, 0.0f},
                  {-1.0f, 0.0f, 0.0f},
                  3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderShapes, MirroredRotatedChildKeepsItsWorldOrientation) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetLocalScale(glm::vec3(1.0f, 1.0f, -1.0f));
    SceneObject& child = Make("Child", &parent);
    child.transform().SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    BoxCollider& box = child.AddComponent<BoxCollider>();
    box.size = glm::vec3(4.0f, 1.0f, 0.2f);
    // The long side's axis in the world, whatever the mirroring made of the rotation.
    const glm::vec3 longAxis = glm::normalize(child.transform().TransformVector(glm::vec3(1.0f, 0.0f, 0.0f)));
    // Half the long side is 2, so a ray starting 5 out hits after 3. If the mirroring were left
    // out of the rotation, the box would lie across the ray, which would meet the thin side only
    // after about 4.9.
    EXPECT_NEAR(HitDistance(longAxis * 5.0f, -longAxis), 3.0f, 0.02f);
}

TEST_F(ColliderShapes, CapsuleHeightFollowsItsAxisScale) {
    SceneObject& o = Make("Pill");
    o.transform().SetLocalScale(glm::vec3(2.0f, 3.0f, 1.0f));
    CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    // The height takes the y scale: 2 * 3 = 6, so the top is at 3 and the ray travels 7. The
    // radius takes the larger of the x and z scales, 0.5 * 2 = 1, which is why the ray along z
    // also travels 9 although the z scale is 1.
    EXPECT_NEAR(HitDistance(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)), 7.0f, 0.01f);
    EXPECT_NEAR(HitDistance(glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)), 9.0f, 0.01f);
    EXPECT_NEAR(HitDistance(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, -1.0f)), 9.0f, 0.01f);
}

TEST_F(ColliderShapes, EditedFieldsTakeEffectAtTheNextQuery) {
    BoxCollider& box = Make("Box").AddComponent<BoxCollider>();
    EXPECT_NEAR(HitDistance(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)), 4.5f, 0.01f);
    box.size = glm::vec3(4.0f, 1.0f, 1.0f);
    box.center = glm::vec3(1.0f, 0.0f, 0.0f);
    // The right face is now at 1 + 2 = 3, so the ray from x = 5 travels 2. No step runs between
    // the edit and the query.
    EXPECT_NEAR(HitDistance(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)), 2.0f, 0.01f);
}

}  // namespace
}  // namespace sf::test
