/*
 * Drives a level through LevelLayout, which wraps a root object for as long as it is being edited.
 * Constructing it activates the root and finds the generator, operations are then called by name,
 * and the result is written as text or saved to a file. The tests use inner scopes because the end
 * of the layout's lifetime is what turns the root inactive again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "levels/LevelLayout.h"
#include "levels/YummiesGenerator.h"
#include "levels/construction/LayoutFixture.h"
#include "platform/engine/SceneFileCheck.h"

namespace sawfly::test {
namespace {

using LevelLayoutTest = LayoutTest;

TEST_F(LevelLayoutTest, TheRootIsActiveWhileAuthoredAndStoredInactive) {
    LevelGenerator& generator = BuildLevel({2, 3});
    sf::SceneObject& root = generator.sceneObject();
    root.SetActive(false);
    {
        LevelLayout layout(root);
        EXPECT_TRUE(root.activeSelf());
        EXPECT_EQ(&layout.generator(), &generator);
        layout.Run("RegisterTilesAndGenerateWayPoints");
        EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 5u);
        // The text must say inactive while the live root stays active, so writing may not end the
        // editing state.
        const std::string text = layout.Write();
        EXPECT_NE(text.find("\"name\": \"Level\",\n      \"active\": false"), std::string::npos);
        EXPECT_TRUE(root.activeSelf()) << "still authoring after a write";
    }
    // The layout has been destroyed by now, which switched the root off.
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(LevelLayoutTest, RunOnEachCallsTheOperationOnEveryComponentOfTheType) {
    LevelGenerator& generator = BuildLevel({2, 2, 2});
    sf::TemplateRef coin = StoreTemplate("test/coin", Make("Coin"));
    for (size_t i = 0; i < 3; ++i) {
        sf::SceneObject& tile = generator.BLOCKS_CONTAINER->child(i);
        YummiesGenerator& spawner = tile.AddComponent<YummiesGenerator>();
        spawner.GoodiesTemplate = coin;
        spawner.WhereToSpawn.push_back(EnemeyPerSegment{&tile.FindChild("Side")->transform(), 1});
    }
    generator.BLOCKS_CONTAINER->child(2).SetActive(false);
    LevelLayout layout(generator.sceneObject());
    EXPECT_EQ(layout.RunOnEach("YummiesGenerator", "GenerateCollectable"), 3) << "inactive tiles included";
    EXPECT_EQ(layout.RunOnEach("CollectableSpawner", "GenerateCollectable"), 3) << "by base type too";
    // Two runs have reached this tile, yet its side holds one coin: generating again replaces the
    // earlier collectable.
    EXPECT_EQ(generator.BLOCKS_CONTAINER->child(2).FindChild("Side")->childCount(), 1u);
    EXPECT_THROW(layout.RunOnEach("NoSuchType", "GenerateCollectable"), std::invalid_argument);
    EXPECT_THROW(layout.Run("NoSuchOperation"), std::invalid_argument);
}

TEST_F(LevelLayoutTest, SaveReplacesTheFileWholeAndALevelWithoutGeneratorIsRefused) {
    LevelGenerator& generator = BuildLevel({2});
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "sawfly-layout-save-test.json";
    {
        LevelLayout layout(generator.sceneObject());
        layout.Save(path);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    // A leftover file with the .tmp suffix would mean that the save did not finish its replacement
    // step.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_TRUE(sf::CheckSceneFile(path.string()).empty());
    std::filesystem::remove(path);

    // The object has no LevelGenerator, so the constructor itself throws and no half-made layout
    // exists.
    EXPECT_THROW(LevelLayout(Make("Empty")), std::runtime_error);
}

}  // namespace
}  // namespace sawfly::test
