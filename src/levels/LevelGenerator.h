#pragma once

#include <cstdint>
#include <vector>

#include "core/LevelInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/Template.h"

namespace sawfly {

class TileScript;

// Owns a level's tiles, its waypoint chain and its description. Tiles are the children of
// BLOCKS_CONTAINER laid along world z; the chain is the children of WAY_POINTS_CONTAINER, one marker
// per waypoint of each tile's active segment, tile by tile. A marker's number is its child index.
//
// Two times of life. During play only the creation hook runs (level description, HUD). The layout
// operations below build and rebuild the stored layout while a level is authored, on a loaded scene
// whose level root is active; they are registered as operations, so an authoring tool can call them
// by name (CallOperation), and nothing that runs during play calls them. They act at once (markers
// and enemies are destroyed immediately) and need no tick.
class LevelGenerator : public sf::Component {
    SF_COMPONENT(LevelGenerator, sf::Component)

    // The level's number, from 1: selects entry SceneId - 1 of GlobalVariables::LevelDescriptions.
    int32_t SceneId = 1;
    // Copy of the level's description, taken at the creation hook (not stored with the scene).
    LevelInfo ThisLevelInfo;
    // World-z distance between consecutive tiles placed by InstantiateATIle.
    float Padding = 12.0f;
    // The tile that InstantiateATIle clones.
    sf::TemplateRef BaseTemplateObject;
    // The waypoint marker cloned for each waypoint.
    sf::TemplateRef WayPointObject;
    sf::Ref<sf::SceneObject> BLOCKS_CONTAINER;
    sf::Ref<sf::SceneObject> WAY_POINTS_CONTAINER;
    // The tiles, in child order of BLOCKS_CONTAINER; stored with the scene.
    std::vector<sf::Ref<sf::SceneObject>> SpawnedTiles;
    // The waypoint markers, in child order of WAY_POINTS_CONTAINER; stored with the scene.
    std::vector<sf::Ref<sf::SceneObject>> WayPointObjects;

    // ThisLevelInfo from the shared level descriptions, then the HUD shows SceneId and the ending.
    // A SceneId without a description logs an error and keeps the default description.
    void OnCreate() override;

    // --- layout operations (authoring only) ---

    // Clones BaseTemplateObject in front of the last tile: the clone stands at world
    // (0, 0, Padding * (n - 1)) for n tiles before the call and takes child index n - 1; the former
    // last tile stays last and where it was. On an empty container the clone is the first tile, at z 0.
    void InstantiateATIle();
    // Appends the tiles to SpawnedTiles (without emptying it) and clones one marker per waypoint of
    // each tile's active segment at the waypoint's world position. Logs the tile count, then one
    // waypoint count per tile (bare numbers). Throws std::runtime_error naming a tile without an
    // active segment.
    void RegisterTilesAndGenerateWayPoints();
    // The first child of WAY_POINTS_CONTAINER whose own active flag is set, else a fresh marker clone
    // (keeping the template's active flag) as its last child.
    sf::SceneObject* GetInactiveWayPoint();
    // Waypoints of every tile up to and including the tile carrying `targetPathGeneration` (all tiles
    // when it is not among them); refreshes each counted tile's ActivePathSegment. Refills both lists
    // from the containers first when either is empty.
    int32_t ReturnNumberOfWayPointsTillSpecifiedOne(const TileScript& targetPathGeneration);
    // Both lists again from the containers' children, in child order.
    void RefreshTheLists();
    // Removes every listed tile's enemies, refreshes the lists, then every tile generates its
    // enemies again. Markers are not recreated.
    void RefreshAllWaypoints();
    // Empties both lists and destroys every marker at once; the tiles stay.
    void RemoveAllTiles();
    // Removes every listed tile's enemies, then RemoveAllTiles().
    void DestroyEverything();
    // Full rebuild: DestroyEverything(), RegisterTilesAndGenerateWayPoints(), then every tile
    // generates its enemies again.
    void TileRebuildThemselvesFromScratch();

private:
    sf::SceneObject& Container(const sf::Ref<sf::SceneObject>& container, const char* field) const;
    static sf::Template& TemplateOf(const sf::TemplateRef& source, const char* field,
                                    const sf::SceneObject& owner);
};

}  // namespace sawfly
