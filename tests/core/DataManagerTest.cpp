/*
 * Checks how score and level pass between the settings store and DataManager. A save counts only
 * when both keys exist; otherwise start-up falls back to score 0 and level 1 and writes them. The
 * tests seed the store, let a manager start, and compare its data with the keys it leaves behind.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/DataManager.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

using DataManagerTest = GameTest;

// An empty optional leaves the key out of the store, which is a different case from a stored 0.
struct StoreCase {
    const char* name;
    std::optional<float> storedScore;
    std::optional<int> storedLevel;
    float expectedScore;
    int expectedLevel;
    // Whether start-up should leave unflushed changes in the store.
    bool expectWrite;
};

TEST_F(DataManagerTest, StartUpReadsOrWritesTheStore) {
    const StoreCase cases[] = {
        {"empty store: first run", std::nullopt, std::nullopt, 0.0f, 1, true},
        {"saved progress", 250.5f, 4, 250.5f, 4, false},
        {"stored level 0 is read as 0", 10.0f, 0, 10.0f, 0, false},
        {"only the score: damaged, rewritten", 99.0f, std::nullopt, 0.0f, 1, true},
        {"only the level: treated as first run", std::nullopt, 3, 0.0f, 1, true},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        sf::SettingsStore& store = engine().settings();
        store.DeleteAll();
        if (c.storedScore)
            store.SetFloat("CurrentScore", *c.storedScore);
        if (c.storedLevel)
            store.SetInt("CurrentLevel", *c.storedLevel);
        // Clears the dirty flag after seeding, so a dirty store below can only come from the
        // manager's start-up.
        store.Flush();

        sf::SceneObject& holder = Make("DataManager");
        DataManager& manager = holder.AddComponent<DataManager>();
        EXPECT_EQ(manager.data.TotalScore, c.expectedScore);
        EXPECT_EQ(manager.data.CurrentLevel, c.expectedLevel);
        EXPECT_EQ(store.dirty(), c.expectWrite);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store.GetFloat("CurrentScore", -1.0f), c.expectedScore);
        EXPECT_EQ(store.GetInt("CurrentLevel", -1), c.expectWrite ? 1 : c.expectedLevel);
        // Removed at once, so that the manager of the next case is not a duplicate of this one.
        sf::SceneObject::DestroyImmediate(holder);
    }
}

TEST_F(DataManagerTest, SaveDataNeverWritesLevelZero) {
    DataManager& manager = DataManager::Instance();
    manager.data.CurrentLevel = 0;
    manager.data.TotalScore = 7.25f;
    // Raises level 0 to 1 in memory as well as in the store, while start-up reads a stored 0
    // unchanged.
    manager.SaveData();
    EXPECT_EQ(manager.data.CurrentLevel, 1);
    EXPECT_EQ(engine().settings().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), 7.25f);
}

TEST_F(DataManagerTest, DeleteSaveRemovesBothKeysAndTheNextStartIsAFirstRun) {
    SeedSave(120.0f, 3);
    DataManager& manager = DataManager::Instance();
    ASSERT_EQ(manager.data.CurrentLevel, 3);
    manager.DeleteSave();
    EXPECT_FALSE(engine().settings().HasKey("CurrentScore"));
    EXPECT_FALSE(engine().settings().HasKey("CurrentLevel"));
    EXPECT_EQ(manager.data.TotalScore, 0.0f);
    EXPECT_EQ(manager.data.CurrentLevel, 1);

    // With the old manager gone, Instance() has to build a new one, which finds no keys and writes
    // the first-run values.
    sf::SceneObject::DestroyImmediate(manager.sceneObject());
    DataManager& next = DataManager::Instance();
    EXPECT_EQ(next.data.CurrentLevel, 1);
    EXPECT_EQ(engine().settings().GetInt("CurrentLevel"), 1);
    EXPECT_TRUE(engine().settings().HasKey("CurrentScore"));
}

}  // namespace
}  // namespace sawfly::test
