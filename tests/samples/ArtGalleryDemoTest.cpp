#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/art/ArtCatalogue.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class ArtGalleryDemo : public sf::test::EngineTest {};

// The gallery is where the art is looked at: it must show every mesh and every material.
TEST_F(ArtGalleryDemo, ShowsEveryMeshAndMaterial) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("gallery", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(1.0f);
    EXPECT_EQ(log().errorCount(), 0u);
    ASSERT_EQ(lines.size(), 1u);

    std::set<std::string> meshes, materials;
    for (sf::MeshRenderer* renderer : engine().scenes().FindActiveComponents<sf::MeshRenderer>()) {
        const sf::MeshFilter* filter = renderer->GetComponent<sf::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->mesh);
        meshes.insert(filter->mesh->assetName());
    }
    // Mesh renderers and the rope's line renderer.
    for (sf::Renderer* renderer : engine().scenes().FindActiveComponents<sf::Renderer>()) {
        for (const auto& material : renderer->sharedMaterials) {
            ASSERT_TRUE(material);
            materials.insert(material->assetName());
        }
    }
    for (const std::string& name : ArtCatalogue::MeshNames()) {
        // The bare name is kind 0, shown under its explicit name.
        if (name == "sawfly/path_segment")
            continue;
        EXPECT_TRUE(meshes.count(name)) << name;
    }
    for (const std::string& name : ArtCatalogue::MaterialNames())
        EXPECT_TRUE(materials.count(name)) << name;
}

// Art is stored by name: a template of a whole enemy stays a few kilobytes, and cloning it shares the
// registry's mesh and material instead of copying them.
TEST_F(ArtGalleryDemo, StoredEnemiesNameTheirArt) {
    const sf::DemoInfo* demo = sf::DemoRegistry::Find("gallery");
    ASSERT_NE(demo, nullptr);
    sf::DemoContext context{engine().scenes().activeScene(), [](const std::string&) {}};
    demo->build(context);
    Tick();
    const sf::SceneObject* enemy = engine().scenes().activeScene().Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    const std::string text = sf::SceneWriter::WriteTemplate(*enemy);
    EXPECT_LT(text.size(), 12000u);
    for (const char* name : {"sawfly/enemy_blob", "sawfly/enemy_skin", "sawfly/enemy_eye", "sawfly/crystal"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    auto stored = std::make_shared<sf::Template>(
        sf::SceneDocument::Parse(text, "enemy.json", sf::SceneFileKind::Template));
    sf::SceneObject& clone = sf::Instantiate(*stored);
    Tick();
    const sf::SceneObject* body = &clone.transform().GetChild(0).sceneObject();
    ASSERT_NE(body, nullptr);
    const auto* filter = body->GetComponent<sf::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh, sf::AssetRegistry::Get<sf::Mesh>("sawfly/enemy_blob"));
    EXPECT_EQ(body->GetComponent<sf::MeshRenderer>()->sharedMaterials.at(0),
              sf::AssetRegistry::Get<sf::Material>("sawfly/enemy_skin"));
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly
