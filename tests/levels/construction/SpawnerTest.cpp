/*
 * Checks that a tile's spawners put objects under the right side objects, list them in the right
 * order and take them away again. The enemy tests build a level through the fixture, then have its
 * sides filled or listed by a direct call, a rebuild of all tiles or a tick, and compare the scene
 * children with the spawner's own lists. The collectable tests need no level: they hang places
 * with flags under one tile and count the children after each call. Both kinds of spawner describe
 * a side with the same pair of a transform and a number, read as a count for enemies and as a flag
 * for collectables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "levels/DamagableGenerator.h"
#include "levels/YummiesGenerator.h"
#include "levels/construction/LayoutFixture.h"

namespace sawfly::test {
namespace {

using SpawnerTest = LayoutTest;

// Tiles are found by their child order under the container. The component is dereferenced
// unchecked, so the tile must exist and carry an EnemyGeneration.
EnemyGeneration& SpawnerOf(LevelGenerator& generator, size_t tile) {
    return *generator.BLOCKS_CONTAINER->child(tile).GetComponent<EnemyGeneration>();
}

TEST_F(SpawnerTest, ASideReceivesScatteredMirroredSpawnPointsEachHoldingOneEnemy) {
    LevelGenerator& generator = BuildLevel({2, 2}, EnemyTemplate(), 3);
    generator.RegisterTilesAndGenerateWayPoints();
    EnemyGeneration& spawner = SpawnerOf(generator, 0);
    // The limit holds for x and z separately, so points fill a square: (1.5, 0, 1.5) is allowed
    // although it lies farther than 1.5 from the centre.
    spawner.DisperssionFromTransformCenter = 1.5f;
    spawner.GenerateEnemies(false);

    sf::Transform& side = *spawner.EnemySpawnCountPerSegment[0].SegmentSide;
    // These sizes are asserted, not just expected, because the loop below indexes the children and
    // both lists up to 3.
    ASSERT_EQ(side.childCount(), 3u);
    ASSERT_EQ(spawner.EnemySpawnPointTransforms.size(), 3u);
    ASSERT_EQ(spawner.EnemiesFromThisSegment.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        sf::Transform& point = side.GetChild(i);
        // Generation lists the points in child order, whereas registration lists each side
        // backwards.
        EXPECT_EQ(spawner.EnemySpawnPointTransforms[i].Get(), &point);
        EXPECT_EQ(point.localScale(), glm::vec3(2.0f, 2.0f, -2.0f));
        EXPECT_LE(std::fabs(point.localPosition().x), 1.5f);
        EXPECT_EQ(point.localPosition().y, 0.0f);
        EXPECT_LE(std::fabs(point.localPosition().z), 1.5f);
        ASSERT_EQ(point.childCount(), 1u);
        EXPECT_EQ(spawner.EnemiesFromThisSegment[i].Get(), point.GetChild(0).GetComponent<EnemyScript>());
        // Without this, an enemy lacking its script could pass the comparison above as null
        // against null.
        EXPECT_NE(spawner.EnemiesFromThisSegment[i].Get(), nullptr);
    }
}

// A negative count must behave like zero and not wrap into a huge unsigned number of spawns.
TEST_F(SpawnerTest, SidesWithNoOrNegativeCountsReceiveNothing) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        LevelGenerator& generator = BuildLevel({2}, EnemyTemplate(), count);
        generator.RegisterTilesAndGenerateWayPoints();
        EnemyGeneration& spawner = SpawnerOf(generator, 0);
        spawner.GenerateEnemies(false);
        EXPECT_EQ(spawner.EnemySpawnCountPerSegment[0].SegmentSide->childCount(), 0u);
        EXPECT_TRUE(spawner.EnemiesFromThisSegment.empty());
        // The level goes at once, so the next count starts without the tiles of this one.
        sf::SceneObject::DestroyImmediate(generator.sceneObject());
    }
}

// The skip count includes the enemy's own tile: 2 + 4 = 6 for the second tile. Its path is
// therefore the markers from index 6 on, those of the last tile, and enemies on the last tile have
// nothing left to walk to.
TEST_F(SpawnerTest, EnemiesOfTheSecondOfThreeTilesStartAtWaypointSix) {
    LevelGenerator& generator = BuildLevel({2, 4, 3}, EnemyTemplate(), 2);
    generator.TileRebuildThemselvesFromScratch();
    // Read after the rebuild, since the rebuild lays out the waypoints that the paths are compared
    // with.
    const std::vector<glm::vec3> markers = MarkerPositions(generator);
    for (const sf::Ref<EnemyScript>& enemy : SpawnerOf(generator, 1).EnemiesFromThisSegment) {
        PathGeneration& path = *enemy->GetComponent<PathGeneration>();
        EXPECT_EQ(path.SkipFirstSeveralWaypoints, 6);
        EXPECT_EQ(path.GlobalWaypointsContainer.Get(), &generator.WAY_POINTS_CONTAINER->transform());
        EXPECT_EQ(path.WayPoints, std::vector<glm::vec3>(markers.begin() + 6, markers.end()));
    }
    for (const sf::Ref<EnemyScript>& enemy : SpawnerOf(generator, 2).EnemiesFromThisSegment) {
        EXPECT_TRUE(enemy->GetComponent<PathGeneration>()->WayPoints.empty()) << "the last tile's: no path";
    }
}

// Here the points and enemies are made by hand, without GenerateEnemies, so the lists can only
// come from the spawner finding what already hangs under its sides.
TEST_F(SpawnerTest, RegistrationListsEachSideInReverseChildOrder) {
    LevelGenerator& generator = BuildLevel({2}, EnemyTemplate(), 0);
    EnemyGeneration& spawner = SpawnerOf(generator, 0);
    sf::SceneObject& second = Make("Side2", &generator.BLOCKS_CONTAINER->child(0));
    // The new side must be added to the spawner's list as well; being a child of the tile does not
    // make it a side.
    spawner.EnemySpawnCountPerSegment.push_back(EnemeyPerSegment{&second.transform(), 0});
    std::vector<sf::SceneObject*> expectedPoints;
    for (sf::SceneObject* side :
         {&spawner.EnemySpawnCountPerSegment[0].SegmentSide->sceneObject(), &second}) {
        std::vector<sf::SceneObject*> points;
        for (const char* name : {"A", "B", "C"}) {
            sf::SceneObject& point = Make(name, side);
            sf::Instantiate(*sf::AssetRegistry::Get<sf::Template>("test/enemy"), &point);
            points.push_back(&point);
        }
        // Sides keep their order and only the points within each are reversed: C, B, A of the
        // first side, then C, B, A of the second.
        expectedPoints.insert(expectedPoints.end(), points.rbegin(), points.rend());
    }
    // A stale entry. The size of exactly 6 below shows that registration drops the old list and
    // does not append to it.
    spawner.EnemiesFromThisSegment.emplace_back(nullptr);
    Tick();

    ASSERT_EQ(spawner.EnemySpawnPointTransforms.size(), 6u);
    ASSERT_EQ(spawner.EnemiesFromThisSegment.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(&spawner.EnemySpawnPointTransforms[i]->sceneObject(), expectedPoints[i]);
        EXPECT_EQ(spawner.EnemiesFromThisSegment[i].Get(),
                  expectedPoints[i]->child(0).GetComponent<EnemyScript>());
    }
}

TEST_F(SpawnerTest, RemoveAllEnemiesClearsEverySideAtOnce) {
    LevelGenerator& generator = BuildLevel({2, 2}, EnemyTemplate(), 2);
    generator.TileRebuildThemselvesFromScratch();
    EnemyGeneration& spawner = SpawnerOf(generator, 0);
    // This child is in none of the spawner's lists and holds no enemy, so it disappears only if
    // removal goes by the side's children.
    Make("Extra", &spawner.EnemySpawnCountPerSegment[0].SegmentSide->sceneObject());
    spawner.RemoveAllEnemies();
    // Checked without a tick in between: the children must be gone when the call returns, not at
    // the end of the frame.
    EXPECT_EQ(spawner.EnemySpawnCountPerSegment[0].SegmentSide->childCount(), 0u);
    EXPECT_TRUE(spawner.EnemiesFromThisSegment.empty());
    EXPECT_TRUE(spawner.EnemySpawnPointTransforms.empty());
}

// Both sides are configured with 0, so whatever appears comes from the drawn number and not from
// their own counts.
TEST_F(SpawnerTest, RandomGenerationGivesEverySideOneDrawnCount) {
    LevelGenerator& generator = BuildLevel({2}, EnemyTemplate(), 0);
    generator.RegisterTilesAndGenerateWayPoints();
    EnemyGeneration& spawner = SpawnerOf(generator, 0);
    sf::SceneObject& second = Make("Side2", &generator.BLOCKS_CONTAINER->child(0));
    spawner.EnemySpawnCountPerSegment.push_back(EnemeyPerSegment{&second.transform(), 0});
    // The draw is random, so several runs are made; clearing first makes each child count that of
    // one run.
    for (int run = 0; run < 5; ++run) {
        spawner.RemoveAllEnemies();
        spawner.GenerateEnemies(true);
        const size_t first = spawner.EnemySpawnCountPerSegment[0].SegmentSide->childCount();
        // Zero is a valid draw, so there is no lower bound to check.
        EXPECT_LE(first, 10u);
        // One number is drawn per call and shared, not one per side.
        EXPECT_EQ(second.childCount(), first);
    }
}

// Three places with flags 1, 0, -1 under one tile.
class CollectableSpawnerTest : public LayoutTest {
protected:
    // The two spawners keep their template in differently named fields, so the caller passes a
    // pointer to the field, from which the spawner type is deduced as well. The number of flags
    // sets the number of places, and an empty list leaves the spawner without one.
    template <class Spawner>
    Spawner& Build(sf::TemplateRef Spawner::*templateField, std::vector<int32_t> flags) {
        sf::SceneObject& tile = Make("Tile");
        Spawner& spawner = tile.AddComponent<Spawner>();
        spawner.*templateField = StoreTemplate("test/collectable", Make("Collectable"));
        for (size_t i = 0; i < flags.size(); ++i) {
            sf::SceneObject& side = Make("Place" + std::to_string(i), &tile);
            spawner.WhereToSpawn.push_back(EnemeyPerSegment{&side.transform(), flags[i]});
        }
        return spawner;
    }
    // Child counts in the order of WhereToSpawn, so they line up with the flags given to Build.
    static std::vector<size_t> Counts(const CollectableSpawner& spawner) {
        std::vector<size_t> counts;
        for (const EnemeyPerSegment& place : spawner.WhereToSpawn) {
            counts.push_back(place.SegmentSide->childCount());
        }
        return counts;
    }
};

TEST_F(CollectableSpawnerTest, FlaggedPlacesReceiveOneObjectEachBothKinds) {
    CollectableSpawner* spawners[] = {&Build(&YummiesGenerator::GoodiesTemplate, {1, 0, -1}),
                                      &Build(&DamagableGenerator::BaddyTemplate, {1, 0, -1})};
    for (CollectableSpawner* spawner : spawners) {
        spawner->GenerateCollectable();
        // The number is a flag, not an amount: -1 yields one object just as 1 does, and only 0
        // yields none.
        EXPECT_EQ(Counts(*spawner), (std::vector<size_t>{1, 0, 1}));
        spawner->GenerateCollectable();
        EXPECT_EQ(Counts(*spawner), (std::vector<size_t>{1, 0, 1})) << "the second call replaces";
    }
}

TEST_F(CollectableSpawnerTest, RandomPlacementPutsOneObjectAtTheChosenPlaceWhateverItsFlag) {
    // With all flags at 0 the ordinary placement would spawn nothing, so the one object must come
    // from the random choice.
    YummiesGenerator& spawner = Build(&YummiesGenerator::GoodiesTemplate, {0, 0, 0});
    spawner.RandomPositionSpawn = true;
    for (int run = 0; run < 10; ++run) {
        spawner.GenerateCollectable();
        size_t total = 0;
        for (size_t count : Counts(spawner)) {
            total += count;
        }
        // The sum stays at 1 over ten calls, which also shows that each call removes the previous
        // object even when it lies at another place.
        EXPECT_EQ(total, 1u);
        ASSERT_TRUE(spawner.ActiveSpawnPosition.SegmentSide);
        EXPECT_EQ(spawner.ActiveSpawnPosition.SegmentSide->childCount(), 1u);
    }
}

// There is no place to choose from, and the call must throw and not quietly do nothing.
TEST_F(CollectableSpawnerTest, RandomPlacementWithoutPlacesIsAnError) {
    YummiesGenerator& spawner = Build(&YummiesGenerator::GoodiesTemplate, {});
    spawner.RandomPositionSpawn = true;
    EXPECT_THROW(spawner.GenerateCollectable(), std::runtime_error);
}

TEST_F(CollectableSpawnerTest, RemoveTakesOnlyTheFirstObjectOfAPlace) {
    DamagableGenerator& spawner = Build(&DamagableGenerator::BaddyTemplate, {1});
    sf::SceneObject& place = spawner.WhereToSpawn[0].SegmentSide->sceneObject();
    // Two objects at one place do not arise from GenerateCollectable, so they are put there by
    // hand. Removal takes child 0 of the place and leaves the rest, here "Second".
    Make("First", &place);
    Make("Second", &place);
    spawner.RemoveAllCollectables();
    ASSERT_EQ(place.childCount(), 1u);
    EXPECT_EQ(place.child(0).name(), "Second");
}

}  // namespace
}  // namespace sawfly::test
