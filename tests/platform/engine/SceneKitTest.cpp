/*
 * Checks the helpers that build scene objects in code: placing nodes, giving them a drawn shape
 * and adding a box collider. Nodes take a parent or a scene, and their position is local to the
 * parent. Shapes refer to mesh and material by registered name, so the material must be in the
 * registry before the shape is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/AssetRegistry.h"
#include "platform/engine/SceneKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace sf {
namespace {

class SceneKitTest : public test::EngineTest {};

TEST_F(SceneKitTest, NodesGoUnderTheirParentOrIntoTheGivenScene) {
    SceneObject& root = scene_kit::Node("Root", nullptr, {1, 2, 3});
    SceneObject& child = scene_kit::Node("Child", &root, {0, 1, 0});
    EXPECT_EQ(child.parent(), &root);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(0, 1, 0));
    // The parent's (1, 2, 3) plus the local (0, 1, 0).
    EXPECT_EQ(child.transform().position(), glm::vec3(1, 3, 3));

    Scene& other = engine().scenes().CreateScene("Other");
    SceneObject& placed = scene_kit::Node(other, "Placed", {4, 0, 0});
    EXPECT_EQ(&placed.scene(), &other);
    EXPECT_EQ(placed.parent(), nullptr);
    EXPECT_EQ(placed.transform().position(), glm::vec3(4, 0, 0));
}

// A shape is a filter then a renderer, found by registered names; a box collider keeps its fields.
TEST_F(SceneKitTest, ShapesDrawRegisteredAssetsAndBoxesCollide) {
    auto paint = std::make_shared<Material>("Unlit");
    AssetRegistry::Add<Material>("test/kit paint", paint);
    SceneObject& shape = scene_kit::Shape("Block", nullptr, "box:1,2,3", "test/kit paint", {0, 1, 0},
                                          glm::vec3(2.0f), {0, 90, 0}, true);
    ASSERT_EQ(shape.components().size(), 3u);
    // Asking the registry for the same name must give the very mesh the shape holds, so this
    // compares identity, not geometry.
    EXPECT_EQ(shape.GetComponent<MeshFilter>()->mesh, AssetRegistry::Get<Mesh>("box:1,2,3"));
    const MeshRenderer& renderer = *shape.GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer.sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer.sharedMaterials[0], paint);
    EXPECT_TRUE(renderer.blobShadow);
    EXPECT_EQ(shape.transform().localScale(), glm::vec3(2.0f));
    EXPECT_NEAR(shape.transform().localEulerAngles().y, 90.0f, 1e-3f);

    const BoxCollider& box = scene_kit::Box(shape, {1, 2, 3}, true, {0, 0.5f, 0});
    // The size is stored as given; the shape's scale of 2 is not multiplied into it.
    EXPECT_EQ(box.size, glm::vec3(1, 2, 3));
    EXPECT_EQ(box.center, glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(box.isTrigger);
}

}  // namespace
}  // namespace sf
