/*
 * Runs a LevelGenerator against small levels built in code and checks the tile list, the marker
 * chain and the enemies it leaves behind. Most tests call BuildLevel with waypoint counts such as
 * {2, 4, 3}, run one operation, then compare the generator's lists with the children of its two
 * containers. Registration has to come before tests that count or remove markers, because
 * BuildLevel only places tiles and makes no markers. The 2 + 4 + 3 = 9 markers of that level are
 * the reference for most of the expected numbers.
 */
#include <gtest/gtest.h>

#include "levels/construction/LayoutFixture.h"

namespace sawfly::test {
namespace {

using LevelGeneratorTest = LayoutTest;

// One row of the active segment table: the own flag of each segment in list order, and which of
// them should be picked.
struct SegmentCase {
    const char* name;
    std::vector<bool> segmentsActive;
    int expected;  // index of the segment in use, -1: none
};

TEST_F(LevelGeneratorTest, ActiveSegmentIsTheFirstWhoseOwnFlagIsSet) {
    const SegmentCase cases[] = {
        {"both active: the first", {true, true}, 0},
        {"first inactive, second active: the second", {false, true}, 1},
        {"none active", {false, false}, -1},
        {"no segments", {}, -1},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        sf::SceneObject& tile = Make("Tile");
        TileScript& script = tile.AddComponent<TileScript>();
        std::vector<PathSegmentInformation*> segments;
        for (bool active : c.segmentsActive) {
            sf::SceneObject& object = Make("Segment", &tile);
            segments.push_back(&object.AddComponent<PathSegmentInformation>());
            script.AllSegmentsInMe.emplace_back(segments.back());
            // The flag is set after the segment is listed, so an inactive segment stays in
            // AllSegmentsInMe and has to be passed over by the lookup.
            object.SetActive(active);
        }
        // One frame runs the start hook of the tile made in this pass; tiles of earlier rows stay
        // in the scene but share no segments with it.
        Tick();
        PathSegmentInformation* expected =
            c.expected < 0 ? nullptr : segments[static_cast<size_t>(c.expected)];
        EXPECT_EQ(script.ReturnActivePathSegment(), expected);
        EXPECT_EQ(script.ActivePathSegment.Get(), expected) << "settled at the start hook";
    }
}

TEST_F(LevelGeneratorTest, ActiveSegmentIgnoresTheParentsFlags) {
    sf::SceneObject& tile = Make("Tile");
    TileScript& script = tile.AddComponent<TileScript>();
    sf::SceneObject& group = Make("Group", &tile);
    PathSegmentInformation& segment = Make("Segment", &group).AddComponent<PathSegmentInformation>();
    script.AllSegmentsInMe.emplace_back(&segment);
    // Switching off the group leaves the segment's own flag set, so the segment still counts as
    // active although it is inactive in the hierarchy.
    group.SetActive(false);
    EXPECT_EQ(script.ReturnActivePathSegment(), &segment);
}

TEST_F(LevelGeneratorTest, RegistrationMakesOneMarkerPerWaypointAndLogsTheCounts) {
    LevelGenerator& generator = BuildLevel({2, 4, 3});
    // Drops whatever building the level logged, so that the comparison below sees only the lines
    // of the registration itself.
    capture_.sink().Clear();
    generator.RegisterTilesAndGenerateWayPoints();

    // The tile count comes first, then one line per tile with its waypoint count, in container
    // order.
    EXPECT_EQ(log().messages(), (std::vector<std::string>{"3", "2", "4", "3"}));
    ASSERT_EQ(generator.SpawnedTiles.size(), 3u);
    ASSERT_EQ(generator.WayPointObjects.size(), 9u);
    ASSERT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 9u);
    std::vector<glm::vec3> expected;
    for (int tile = 0; tile < 3; ++tile) {
        for (int k = 0; k < std::vector<int>{2, 4, 3}[static_cast<size_t>(tile)]; ++k) {
            // Tiles stand 12 apart and waypoints 4 apart, so tile 1 gives z = 12, 16, 20, 24 and
            // tile 2 gives 24, 28, 32. The two markers at 24 are both kept: neighbouring tiles are
            // not merged where they meet.
            expected.emplace_back(0.0f, 0.0f,
                                  12.0f * static_cast<float>(tile) + 4.0f * static_cast<float>(k));
        }
    }
    EXPECT_EQ(MarkerPositions(generator), expected);
    for (size_t i = 0; i < 9; ++i) {
        // The list and the container must agree index by index, since paths are later read from
        // the container by position in the chain.
        EXPECT_EQ(generator.WayPointObjects[i].Get(), &generator.WAY_POINTS_CONTAINER->child(i));
        EXPECT_TRUE(generator.WayPointObjects[i]->activeSelf());
    }
}

TEST_F(LevelGeneratorTest, WaypointCountsRunUpToAndIncludingTheTile) {
    LevelGenerator& generator = BuildLevel({2, 4, 3});
    generator.RegisterTilesAndGenerateWayPoints();
    // Running sums with the tile's own waypoints included: 2, then 2 + 4 = 6, then 6 + 3 = 9. The
    // result is thus also the index of the first marker after the tile.
    const int32_t expected[] = {2, 6, 9};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(generator.ReturnNumberOfWayPointsTillSpecifiedOne(TileAt(generator, i)), expected[i]);
        EXPECT_TRUE(TileAt(generator, i).ActivePathSegment) << "refreshed while counting";
    }
    // A tile that is not in the list stops the count nowhere, so the sum runs through all tiles
    // and ends at 9.
    TileScript& stranger = Make("Stranger").AddComponent<TileScript>();
    EXPECT_EQ(generator.ReturnNumberOfWayPointsTillSpecifiedOne(stranger), 9) << "not a tile: the total";
}

TEST_F(LevelGeneratorTest, CountingWithEmptyListsRefillsThemFromTheContainers) {
    LevelGenerator& generator = BuildLevel({2, 4, 3});
    generator.RegisterTilesAndGenerateWayPoints();
    // Only the tile list is emptied; the nine markers and their list stay. The count must refill
    // the tiles by itself, and the marker list must still hold 9 afterwards, not 18.
    generator.SpawnedTiles.clear();
    EXPECT_EQ(generator.ReturnNumberOfWayPointsTillSpecifiedOne(TileAt(generator, 1)), 6);
    EXPECT_EQ(generator.SpawnedTiles.size(), 3u);
    EXPECT_EQ(generator.WayPointObjects.size(), 9u);
}

TEST_F(LevelGeneratorTest, InstantiateATIlePutsTheNewTileBeforeTheLastOne) {
    LevelGenerator& generator = BuildLevel({1, 1, 1, 1});
    // The template is made from a tile without a parent, so it does not add to the four children
    // of the blocks container.
    generator.BaseTemplateObject = StoreTemplate("test/tile", BuildTile("Tile", 2, nullptr));
    sf::SceneObject& formerLast = generator.BLOCKS_CONTAINER->child(3);
    const glm::vec3 formerLastPosition = formerLast.transform().position();

    generator.InstantiateATIle();

    sf::SceneObject& blocks = *generator.BLOCKS_CONTAINER;
    ASSERT_EQ(blocks.childCount(), 5u);
    // With four tiles present the new one goes to index 3 at z = 3 * Padding. The former last tile
    // moves to index 4 in the child order but keeps its position, which is the same 3 * Padding,
    // so both stand at one place until something moves them.
    EXPECT_EQ(blocks.child(3).transform().position(), glm::vec3(0.0f, 0.0f, 3.0f * generator.Padding));
    EXPECT_TRUE(blocks.child(3).activeSelf());
    EXPECT_NE(blocks.child(3).GetComponent<TileScript>(), nullptr);
    EXPECT_EQ(&blocks.child(4), &formerLast);
    EXPECT_EQ(formerLast.transform().position(), formerLastPosition);
}

TEST_F(LevelGeneratorTest, InstantiateATIleOnAnEmptyContainerPlacesTheFirstTileAtZero) {
    LevelGenerator& generator = BuildLevel({});
    generator.BaseTemplateObject = StoreTemplate("test/tile", BuildTile("Tile", 2, nullptr));
    // There is no last tile to insert before, so this checks that the empty container is handled
    // without a logged error and that the offset starts at zero.
    generator.InstantiateATIle();
    ASSERT_EQ(generator.BLOCKS_CONTAINER->childCount(), 1u);
    EXPECT_EQ(generator.BLOCKS_CONTAINER->child(0).transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(LevelGeneratorTest, RemoveAllTilesKeepsTheTilesAndRemovesEveryMarker) {
    LevelGenerator& generator = BuildLevel({2, 4, 3});
    generator.RegisterTilesAndGenerateWayPoints();
    // Despite the name, the tile objects survive: the two lists are emptied and the markers
    // destroyed. The child count is read without a frame in between, so a deferred destroy would
    // fail here.
    generator.RemoveAllTiles();
    EXPECT_TRUE(generator.SpawnedTiles.empty());
    EXPECT_TRUE(generator.WayPointObjects.empty());
    EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 0u) << "destroyed at once";
    EXPECT_EQ(generator.BLOCKS_CONTAINER->childCount(), 3u);
}

TEST_F(LevelGeneratorTest, RegisteringTwiceDoublesWhileTheFullRebuildStartsClean) {
    LevelGenerator& generator = BuildLevel({2, 4, 3});
    generator.RegisterTilesAndGenerateWayPoints();
    // Registration appends without clearing, so a second call gives 3 + 3 tile entries and 9 + 9
    // markers. Callers who want a fresh chain have to clear first or use the full rebuild.
    generator.RegisterTilesAndGenerateWayPoints();
    EXPECT_EQ(generator.SpawnedTiles.size(), 6u);
    EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 18u);

    generator.TileRebuildThemselvesFromScratch();
    EXPECT_EQ(generator.SpawnedTiles.size(), 3u);
    EXPECT_EQ(generator.WayPointObjects.size(), 9u);
    EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 9u);
}

TEST_F(LevelGeneratorTest, RebuildGivesEveryTileFreshEnemiesOnTheNewChain) {
    LevelGenerator& generator = BuildLevel({2, 4, 3}, EnemyTemplate(), 2);
    generator.TileRebuildThemselvesFromScratch();
    // The second rebuild shows that old enemies are replaced: each side must hold 2 of them, not
    // 4. That includes the last tile, although the count up to it already equals all 9 markers.
    generator.TileRebuildThemselvesFromScratch();
    for (size_t i = 0; i < 3; ++i) {
        EnemyGeneration& spawner = *generator.BLOCKS_CONTAINER->child(i).GetComponent<EnemyGeneration>();
        EXPECT_EQ(spawner.EnemiesFromThisSegment.size(), 2u);
        EXPECT_EQ(spawner.EnemySpawnCountPerSegment[0].SegmentSide->childCount(), 2u);
    }
    // Tile 0 starts at marker 2: markers 2..8 make its path.
    PathGeneration& path = *generator.BLOCKS_CONTAINER->child(0)
                                .GetComponent<EnemyGeneration>()
                                ->EnemiesFromThisSegment[0]
                                ->GetComponent<PathGeneration>();
    const std::vector<glm::vec3> markers = MarkerPositions(generator);
    // Positions can be compared exactly because EnemyTemplate sets a strict path, which has no
    // scatter. Seven of the nine markers remain after the first two.
    EXPECT_EQ(path.WayPoints, std::vector<glm::vec3>(markers.begin() + 2, markers.end()));
}

TEST_F(LevelGeneratorTest, ATileWithoutAnActiveSegmentIsNamedInTheError) {
    LevelGenerator& generator = BuildLevel({2});
    // The segment stays in the tile's list but has its own flag off, so the lookup yields none and
    // registration throws; the message must carry the tile's object name.
    generator.BLOCKS_CONTAINER->child(0).FindChild("Segment")->SetActive(false);
    try {
        generator.RegisterTilesAndGenerateWayPoints();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Tile0"), std::string::npos) << e.what();
    }
}

TEST_F(LevelGeneratorTest, CreationTakesTheLevelsDescriptionAndAnUnknownIdIsReported) {
    GlobalVariables& globals = Globals(2, {3.0f, 5.0f});
    globals.LevelDescriptions[1].TypeOfEnding = EndingType::INTERACTIVE_DISTAND_CAMERA;
    globals.LevelDescriptions[1].LevelDuration = 42.0f;

    sf::SceneObject& known = Make("Known");
    // The object is inactive while SceneId is set because the description is taken when the object
    // is first activated. Set later, the id would come too late for that lookup.
    known.SetActive(false);
    // Ids count from 1: SceneId 2 reads LevelDescriptions[1], the entry changed above.
    known.AddComponent<LevelGenerator>().SceneId = 2;
    known.SetActive(true);
    const LevelInfo& info = known.GetComponent<LevelGenerator>()->ThisLevelInfo;
    EXPECT_EQ(info.TypeOfEnding, EndingType::INTERACTIVE_DISTAND_CAMERA);
    EXPECT_EQ(info.LevelDuration, 42.0f);
    EXPECT_EQ(info.EnemyMoveSpeedRange, (std::array<float, 2>{3.0f, 5.0f}));
    EXPECT_EQ(log().errorCount(), 0u);

    sf::SceneObject& unknown = Make("Unknown");
    unknown.SetActive(false);
    unknown.AddComponent<LevelGenerator>().SceneId = 7;
    unknown.SetActive(true);
    // Only two descriptions exist, so id 7 is out of range. The activation still returns normally
    // and the problem shows up in the log.
    EXPECT_TRUE(log().Contains("SceneId 7 has no level description"));
}

TEST_F(LevelGeneratorTest, RefreshAllWaypointsRegeneratesEnemiesOnTheExistingMarkers) {
    LevelGenerator& generator = BuildLevel({2, 4, 3}, EnemyTemplate(), 1);
    generator.TileRebuildThemselvesFromScratch();
    // These references turn null when their object is destroyed, which is how the test tells a
    // kept marker from a replaced enemy.
    sf::Ref<sf::SceneObject> marker = &generator.WAY_POINTS_CONTAINER->child(0);
    sf::Ref<EnemyScript> old =
        generator.BLOCKS_CONTAINER->child(0).GetComponent<EnemyGeneration>()->EnemiesFromThisSegment[0];
    generator.RefreshAllWaypoints();
    EXPECT_TRUE(marker) << "markers are kept";
    EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 9u);
    EXPECT_EQ(generator.WayPointObjects.size(), 9u);
    EXPECT_FALSE(old) << "enemies were replaced";
    EnemyGeneration& spawner = *generator.BLOCKS_CONTAINER->child(0).GetComponent<EnemyGeneration>();
    ASSERT_EQ(spawner.EnemiesFromThisSegment.size(), 1u);
    // Nine markers less the two of tile 0 leave seven. More would mean that the path was appended
    // to or the chain was doubled.
    EXPECT_EQ(spawner.EnemiesFromThisSegment[0]->GetComponent<PathGeneration>()->WayPoints.size(), 7u);
}

TEST_F(LevelGeneratorTest, DestroyEverythingRemovesEnemiesAndMarkersButKeepsTiles) {
    LevelGenerator& generator = BuildLevel({2, 4}, EnemyTemplate(), 2);
    generator.TileRebuildThemselvesFromScratch();
    generator.DestroyEverything();
    EXPECT_EQ(generator.WAY_POINTS_CONTAINER->childCount(), 0u);
    EXPECT_EQ(generator.BLOCKS_CONTAINER->childCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EnemyGeneration& spawner = *generator.BLOCKS_CONTAINER->child(i).GetComponent<EnemyGeneration>();
        EXPECT_TRUE(spawner.EnemiesFromThisSegment.empty());
        // Both the spawner's list and the child objects are checked, as emptying the list alone
        // would leave enemies in the scene.
        EXPECT_EQ(spawner.EnemySpawnCountPerSegment[0].SegmentSide->childCount(), 0u);
    }
}

TEST_F(LevelGeneratorTest, GetInactiveWayPointGivesTheFirstActiveMarkerElseAFreshOne) {
    LevelGenerator& generator = BuildLevel({3});
    generator.RegisterTilesAndGenerateWayPoints();
    sf::SceneObject& markers = *generator.WAY_POINTS_CONTAINER;
    markers.child(0).SetActive(false);
    // The method returns the first child that is active, whatever its name suggests: with marker 0
    // off, that is marker 1.
    EXPECT_EQ(generator.GetInactiveWayPoint(), &markers.child(1));
    markers.child(1).SetActive(false);
    markers.child(2).SetActive(false);
    // With all three markers off, a new one is made and appended as the fourth child instead of
    // reusing an inactive one.
    sf::SceneObject* fresh = generator.GetInactiveWayPoint();
    ASSERT_EQ(markers.childCount(), 4u);
    EXPECT_EQ(fresh, &markers.child(3));
}

}  // namespace
}  // namespace sawfly::test
