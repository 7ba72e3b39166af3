#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ArtCatalogue.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/DemoRegistry.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class ArtGalleryDemo : public sf::test::EngineTest {};

// The gallery is where the art is looked at: it must show every mesh and every material.
TEST_F(ArtGalleryDemo, ShowsEveryMeshAndMaterial) {
    const sf::DemoInfo* demo = sf::DemoRegistry::Find("gallery");
    ASSERT_NE(demo, nullptr);
    std::vector<std::string> lines;
    sf::DemoContext context{engine().scenes().activeScene(),
                            [&](const std::string& line) { lines.push_back(line); }};
    demo->build(context);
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

}  // namespace
}  // namespace sawfly
