/*
 * Maintains a level's layout: tiles under BLOCKS_CONTAINER, and one marker per tile waypoint under
 * WAY_POINTS_CONTAINER. SpawnedTiles and WayPointObjects mirror those two containers and can be
 * rebuilt from them with RefreshTheLists. Markers are created tile by tile in child order, so
 * adding up waypoint counts over the tiles gives a position in the marker chain, which the enemy
 * spawners use. A full rebuild therefore has a fixed order: remove enemies and markers, register
 * the tiles and create markers, then generate enemies.
 */
#include "levels/LevelGenerator.h"

#include <stdexcept>
#include <string>

#include "core/GlobalVariables.h"
#include "levels/EnemyGeneration.h"
#include "levels/TileScript.h"
#include "platform/base/DebugLog.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Instantiate.h"
#include "ui/hudManager.h"

namespace sawfly {

SF_REGISTER(LevelGenerator, type) {
    type.Field("SceneId", &LevelGenerator::SceneId)
        .Field("Padding", &LevelGenerator::Padding)
        .Field("BaseTemplateObject", &LevelGenerator::BaseTemplateObject)
        .Field("WayPointObject", &LevelGenerator::WayPointObject)
        .Field("BLOCKS_CONTAINER", &LevelGenerator::BLOCKS_CONTAINER)
        .Field("WAY_POINTS_CONTAINER", &LevelGenerator::WAY_POINTS_CONTAINER)
        .Field("SpawnedTiles", &LevelGenerator::SpawnedTiles)
        .Field("WayPointObjects", &LevelGenerator::WayPointObjects)
        .Operation("InstantiateATIle", &LevelGenerator::InstantiateATIle)
        .Operation("RegisterTilesAndGenerateWayPoints", &LevelGenerator::RegisterTilesAndGenerateWayPoints)
        .Operation("RefreshTheLists", &LevelGenerator::RefreshTheLists)
        .Operation("RefreshAllWaypoints", &LevelGenerator::RefreshAllWaypoints)
        .Operation("RemoveAllTiles", &LevelGenerator::RemoveAllTiles)
        .Operation("DestroyEverything", &LevelGenerator::DestroyEverything)
        .Operation("TileRebuildThemselvesFromScratch", &LevelGenerator::TileRebuildThemselvesFromScratch);
}

namespace {

// Gives callers a segment they can use without a null check, and tells a missing TileScript from a
// missing active segment in the message.
PathSegmentInformation& ActiveSegmentOf(sf::SceneObject& tile) {
    TileScript* script = tile.GetComponent<TileScript>();
    PathSegmentInformation* segment = script != nullptr ? script->ReturnActivePathSegment() : nullptr;
    if (segment == nullptr) {
        throw std::runtime_error(
            "tile '" + tile.name() +
            (script == nullptr ? "' has no TileScript" : "' has no active path segment"));
    }
    return *segment;
}

// Tiles without a spawner simply hold no enemies.
template <class Operation>
void ForEachSpawner(const std::vector<sf::Ref<sf::SceneObject>>& tiles, Operation operation) {
    for (const sf::Ref<sf::SceneObject>& tile : tiles) {
        // Entries whose tile was destroyed are passed over, so a list older than the latest layout
        // change can still be walked.
        if (sf::SceneObject* live = tile.Get()) {
            if (EnemyGeneration* spawner = live->GetComponent<EnemyGeneration>()) {
                operation(*spawner);
            }
        }
    }
}

}  // namespace

void LevelGenerator::OnCreate() {
    const std::vector<LevelInfo>& descriptions = GlobalVariables::Instance().LevelDescriptions;
    // An unknown level would read past the descriptions; the level still runs with defaults.
    if (SceneId >= 1 && static_cast<size_t>(SceneId) <= descriptions.size()) {
        // SceneId counts from 1 and the list from 0: level 3 reads entry 2.
        ThisLevelInfo = descriptions[static_cast<size_t>(SceneId) - 1];
    } else {
        sf::DebugLog::LogError("LevelGenerator on '" + sceneObject().name() + "': SceneId " +
                               std::to_string(SceneId) + " has no level description (" +
                               std::to_string(descriptions.size()) + " known)");
    }
    // Also runs for an unknown SceneId; the HUD then gets that id with the default ending type.
    hudManager::Instance().SetSceneIDInfo(std::to_string(SceneId), ThisLevelInfo.TypeOfEnding);
}

// For operations that cannot work without the container. RefreshTheLists and RemoveAllTiles read
// the field directly instead and treat a missing container as empty.
sf::SceneObject& LevelGenerator::Container(const sf::Ref<sf::SceneObject>& container,
                                           const char* field) const {
    sf::SceneObject* live = container.Get();
    if (live == nullptr) {
        throw std::runtime_error("LevelGenerator on '" + sceneObject().name() + "': " + field +
                                 " is not set");
    }
    return *live;
}

// The owner only supplies the name for the error text.
sf::Template& LevelGenerator::TemplateOf(const sf::TemplateRef& source, const char* field,
                                         const sf::SceneObject& owner) {
    if (!source) {
        throw std::runtime_error("LevelGenerator on '" + owner.name() + "': " + field + " is not set");
    }
    return *source;
}

void LevelGenerator::InstantiateATIle() {
    sf::SceneObject& blocks = Container(BLOCKS_CONTAINER, "BLOCKS_CONTAINER");
    sf::Template& tileTemplate = TemplateOf(BaseTemplateObject, "BaseTemplateObject", sceneObject());
    const size_t n = blocks.childCount();
    // Taken before the clone is added, because afterwards the last child is the new tile.
    sf::Ref<sf::SceneObject> last = n > 0 ? &blocks.child(n - 1) : nullptr;
    sf::SceneObject& tile = sf::Instantiate(tileTemplate, &blocks);
    // With no tile yet there is nothing to stand in front of: the first tile starts the level at 0.
    const float z = n > 0 ? Padding * static_cast<float>(n - 1) : 0.0f;
    // The new tile goes in front of the last one. With three children A, B and End, it lands at 2
    // * Padding in world space, the slot after B. End keeps its own position.
    tile.transform().SetPosition(glm::vec3(0.0f, 0.0f, z));
    tile.SetActive(true);
    // Restores End as the last child, giving A, B, new tile, End. Child order matters because
    // registration and waypoint counting follow it.
    if (last) {
        last->transform().SetAsLastSibling();
    }
}

// Appends to both lists without clearing them, so a repeated call lists the tiles twice and adds a
// second set of markers unless DestroyEverything runs in between.
void LevelGenerator::RegisterTilesAndGenerateWayPoints() {
    sf::SceneObject& blocks = Container(BLOCKS_CONTAINER, "BLOCKS_CONTAINER");
    sf::SceneObject& markers = Container(WAY_POINTS_CONTAINER, "WAY_POINTS_CONTAINER");
    sf::Template& markerTemplate = TemplateOf(WayPointObject, "WayPointObject", sceneObject());
    // A list of its own, so markers are made only for the children found in this call, even if
    // SpawnedTiles already held entries.
    std::vector<sf::Ref<sf::SceneObject>> tiles;
    for (size_t i = 0; i < blocks.childCount(); ++i) {
        tiles.emplace_back(&blocks.child(i));
        SpawnedTiles.emplace_back(&blocks.child(i));
    }
    sf::DebugLog::Log(std::to_string(tiles.size()));
    for (const sf::Ref<sf::SceneObject>& tile : tiles) {
        PathSegmentInformation& segment = ActiveSegmentOf(*tile);
        sf::DebugLog::Log(std::to_string(segment.WayPoints.size()));
        for (const sf::Ref<sf::Transform>& waypoint : segment.WayPoints) {
            // A gap is refused because skipping it would leave fewer markers than
            // segment.WayPoints.size(), and the counts used for enemy paths would no longer match
            // the chain.
            if (!waypoint) {
                throw std::runtime_error("tile '" + tile->name() + "': segment '" +
                                         segment.sceneObject().name() + "' lists a missing waypoint");
            }
            sf::SceneObject& marker = sf::Instantiate(markerTemplate, &markers);
            marker.transform().SetPosition(waypoint->position());
            marker.SetActive(true);
            WayPointObjects.emplace_back(&marker);
        }
    }
}

sf::SceneObject* LevelGenerator::GetInactiveWayPoint() {
    sf::SceneObject& markers = Container(WAY_POINTS_CONTAINER, "WAY_POINTS_CONTAINER");
    for (size_t i = 0; i < markers.childCount(); ++i) {
        if (markers.child(i).activeSelf()) {
            return &markers.child(i);
        }
    }
    return &sf::Instantiate(TemplateOf(WayPointObject, "WayPointObject", sceneObject()), &markers);
}

// Sums the waypoints from the first tile through the target, the target included: with 3, 4 and 5
// waypoints, the second tile gives 7. A target that is not in SpawnedTiles gives the total of the
// live tiles.
int32_t LevelGenerator::ReturnNumberOfWayPointsTillSpecifiedOne(const TileScript& targetPathGeneration) {
    if (WayPointObjects.empty() || SpawnedTiles.empty()) {
        RefreshTheLists();
    }
    int32_t sum = 0;
    for (const sf::Ref<sf::SceneObject>& tile : SpawnedTiles) {
        sf::SceneObject* live = tile.Get();
        if (live == nullptr) {
            continue;
        }
        PathSegmentInformation& segment = ActiveSegmentOf(*live);
        // Besides counting, this stores the active segment on each tile it visits. The TileScript
        // can be used unchecked because ActiveSegmentOf throws when there is none.
        live->GetComponent<TileScript>()->ActivePathSegment = &segment;
        sum += static_cast<int32_t>(segment.WayPoints.size());
        if (live == &targetPathGeneration.sceneObject()) {
            break;
        }
    }
    return sum;
}

// Only reads the containers: no object is created or destroyed, and list order becomes child
// order.
void LevelGenerator::RefreshTheLists() {
    SpawnedTiles.clear();
    WayPointObjects.clear();
    if (sf::SceneObject* blocks = BLOCKS_CONTAINER.Get()) {
        for (size_t i = 0; i < blocks->childCount(); ++i) {
            SpawnedTiles.emplace_back(&blocks->child(i));
        }
    }
    if (sf::SceneObject* markers = WAY_POINTS_CONTAINER.Get()) {
        for (size_t i = 0; i < markers->childCount(); ++i) {
            WayPointObjects.emplace_back(&markers->child(i));
        }
    }
}

void LevelGenerator::RefreshAllWaypoints() {
    // Uses the old list first, so that a tile no longer under BLOCKS_CONTAINER also loses its
    // enemies; the second pass covers the tiles found by the refresh.
    ForEachSpawner(SpawnedTiles, [](EnemyGeneration& spawner) { spawner.RemoveAllEnemies(); });
    RefreshTheLists();
    ForEachSpawner(SpawnedTiles,
                   [](EnemyGeneration& spawner) { spawner.RemoveClearGenerateEnemiesBasedOnCount(); });
}

// Empties the lists and destroys the markers, but leaves the tile objects under BLOCKS_CONTAINER.
// TileRebuildThemselvesFromScratch relies on this, since it registers those same tiles again.
void LevelGenerator::RemoveAllTiles() {
    SpawnedTiles.clear();
    WayPointObjects.clear();
    if (sf::SceneObject* markers = WAY_POINTS_CONTAINER.Get()) {
        while (markers->childCount() > 0) {
            sf::SceneObject::DestroyImmediate(markers->child(markers->childCount() - 1));
        }
    }
}

void LevelGenerator::DestroyEverything() {
    // Must precede RemoveAllTiles, which clears the list that leads to the spawners.
    ForEachSpawner(SpawnedTiles, [](EnemyGeneration& spawner) { spawner.RemoveAllEnemies(); });
    RemoveAllTiles();
}

void LevelGenerator::TileRebuildThemselvesFromScratch() {
    DestroyEverything();
    RegisterTilesAndGenerateWayPoints();
    // Comes last because the enemies' paths need the new markers and the refilled SpawnedTiles.
    ForEachSpawner(SpawnedTiles,
                   [](EnemyGeneration& spawner) { spawner.RemoveClearGenerateEnemiesBasedOnCount(); });
}

}  // namespace sawfly
