/*
 * Slices scene objects directly and checks what comes out: an error without the Sliceable marker,
 * otherwise two root objects with their own mesh, box and body. The Enemy helper gives the source
 * a scaled parent, a rotation, two materials and unusual marker settings, so that a property left
 * at its default in a half would be noticed.
 */
#include <gtest/gtest.h>

#include "cutting/Sliceable.h"
#include "cutting/Slicer.h"
#include "cutting/TestMeshes.h"
#include "platform/base/Errors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class SlicerTest : public sf::test::EngineTest {
protected:
    // A unit cube named "Enemy" under a parent scaled by 2, placed and turned.
    sf::SceneObject& Enemy(bool sliceable = true) {
        sf::SceneObject& parent = Make("Holder");
        // Together with the enemy's own scale this makes a world scale of (2, 3, 2), which neither
        // object has by itself.
        parent.transform().SetLocalScale(glm::vec3(2.0f));
        sf::SceneObject& enemy = Make("Enemy", &parent);
        enemy.SetTag("Enemy");
        enemy.transform().SetLocalScale(glm::vec3(1.0f, 1.5f, 1.0f));
        enemy.transform().SetPosition(glm::vec3(3.0f, 1.0f, -2.0f));
        enemy.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
        enemy.AddComponent<sf::MeshFilter>().mesh = testmeshes::Cube();
        enemy.AddComponent<sf::MeshRenderer>().sharedMaterials = {std::make_shared<sf::Material>("Standard"),
                                                                  std::make_shared<sf::Material>("Outline")};
        if (sliceable) {
            Sliceable& marker = enemy.AddComponent<Sliceable>();
            // An open mesh with reversed faces gets no cap but has its triangles doubled, which
            // the count in the missed-object test relies on.
            marker.SetIsSolid(false);
            marker.SetReverseWireTriangles(true);
            marker.SetUseGravity(true);
            marker.SetShareVertices(true);
            marker.SetSmoothVertices(true);
        }
        return enemy;
    }

    size_t RootCount() { return engine().scenes().activeScene().rootCount(); }
};

TEST_F(SlicerTest, RefusesAnObjectWithoutTheMarker) {
    sf::SceneObject& enemy = Enemy(false);
    // Taken before the call, to show that a refused slice leaves no half-built object in the
    // scene.
    const size_t roots = RootCount();
    try {
        Slicer::Slice(Plane::FromNormalAndPoint({0, 1, 0}, {0, 0, 0}), enemy);
        FAIL() << "no error";
    } catch (const sf::UnsupportedOperationError& e) {
        EXPECT_STREQ(
            e.what(),
            "Cannot slice non sliceable object, add the sliceable script to the object or inherit from "
            "sliceable to support slicing");
    }
    EXPECT_EQ(RootCount(), roots);
}

TEST_F(SlicerTest, HalvesTakeOverTheCutObjectsLookAndPlacement) {
    sf::SceneObject& enemy = Enemy();
    // The plane is given in the cube's own space, so y = 0.1 is just above its middle whatever the
    // scale and position of the enemy.
    const auto halves = Slicer::Slice(Plane::FromNormalAndPoint({0, 1, 0}, {0, 0.1f, 0}), enemy);
    ASSERT_TRUE(halves[0] && halves[1]);
    const char* names[2] = {"Enemy_positive", "Enemy_negative"};
    const auto* sourceMaterials = &enemy.GetComponent<sf::MeshRenderer>()->materials();
    for (int i = 0; i < 2; ++i) {
        const sf::SceneObject& half = *halves[i];
        EXPECT_EQ(half.name(), names[i]);
        EXPECT_EQ(half.parent(), nullptr);
        EXPECT_EQ(half.layer(), 7);
        EXPECT_EQ(half.tag(), "Enemy");
        // A half has no parent, so its local scale must take in the holder's: 2 * 1 = 2 in x and 2
        // * 1.5 = 3 in y.
        const glm::vec3 scale = half.transform().localScale();
        EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
        EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
        const glm::vec3 position = half.transform().position();
        EXPECT_NEAR(glm::length(position - enemy.transform().position()), 0.0f, 1e-5f);
        // A quaternion and its negative describe the same rotation, so a dot product of either 1
        // or -1 means that the two agree.
        EXPECT_NEAR(std::abs(glm::dot(half.transform().rotation(), enemy.transform().rotation())), 1.0f,
                    1e-5f);
        EXPECT_EQ(half.GetComponent<sf::MeshRenderer>()->sharedMaterials, *sourceMaterials);

        const Sliceable* marker = half.GetComponent<Sliceable>();
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->IsSolid());
        EXPECT_TRUE(marker->ReverseWireTriangles());
        EXPECT_TRUE(marker->UseGravity());
        // Sharing and smoothing were both on in the source but are not handed on to the halves,
        // unlike the three settings above.
        EXPECT_FALSE(marker->ShareVertices());
        EXPECT_FALSE(marker->SmoothVertices());

        const auto& mesh = half.GetComponent<sf::MeshFilter>()->mesh;
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->triangles().empty());
        const sf::BoxCollider* box = half.GetComponent<sf::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The box is fitted to the half's own mesh, not to the uncut cube.
        EXPECT_EQ(box->center, mesh->bounds().center);
        EXPECT_EQ(box->size, mesh->bounds().size());
        const sf::RigidBody* body = half.GetComponent<sf::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
    }
    // Positive above the plane (y > 0.1 in the cube's space), negative below.
    EXPECT_GT(halves[0]->GetComponent<sf::MeshFilter>()->mesh->bounds().min().y, 0.09f);
    EXPECT_LT(halves[1]->GetComponent<sf::MeshFilter>()->mesh->bounds().max().y, 0.11f);
}

TEST_F(SlicerTest, GravityFollowsTheMarkerAndAMissedObjectGivesAnEmptyHalf) {
    sf::SceneObject& enemy = Enemy();
    enemy.GetComponent<Sliceable>()->SetUseGravity(false);
    // The cube reaches only to y = 0.5, so the plane at y = 5 misses it and everything lies below,
    // on the negative side.
    const auto halves = Slicer::Slice(Plane::FromNormalAndPoint({0, 1, 0}, {0, 5, 0}), enemy);
    EXPECT_FALSE(halves[0]->GetComponent<sf::RigidBody>()->useGravity);
    EXPECT_FALSE(halves[1]->GetComponent<sf::RigidBody>()->useGravity);
    EXPECT_TRUE(halves[0]->GetComponent<sf::MeshFilter>()->mesh->vertices().empty());
    // The cube's 12 triangles of 3 indices come twice, once for each winding, which makes 72.
    EXPECT_EQ(halves[1]->GetComponent<sf::MeshFilter>()->mesh->triangles().size(), 12u * 3u * 2u);
}

TEST_F(SlicerTest, AnObjectWithoutAMeshGivesTwoEmptyHalves) {
    sf::SceneObject& thing = Make("Thing");
    // No MeshFilter is added. The halves must still have one with a mesh that is empty but not
    // null, as the checks below dereference it.
    thing.AddComponent<Sliceable>();
    const auto halves = Slicer::Slice(Plane::FromNormalAndPoint({0, 1, 0}, {0, 0, 0}), thing);
    EXPECT_TRUE(halves[0]->GetComponent<sf::MeshFilter>()->mesh->vertices().empty());
    EXPECT_TRUE(halves[1]->GetComponent<sf::MeshFilter>()->mesh->vertices().empty());
}

}  // namespace
}  // namespace sawfly
