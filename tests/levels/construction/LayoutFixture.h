#pragma once
// Test helper for level layout: templates made from objects built in code, and a level skeleton
// (an active root with a LevelGenerator and its two containers) with tiles whose active segments
// hold given waypoint counts.

#include <memory>
#include <string>
#include <vector>

#include "actors/EnemyMovement.h"
#include "actors/EnemyScript.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "levels/EnemyGeneration.h"
#include "levels/LevelGenerator.h"
#include "levels/PathGeneration.h"
#include "levels/PathSegmentInformation.h"
#include "levels/TileScript.h"
#include "platform/serialize/SceneFile.h"
#include "support/GameFixture.h"

namespace sawfly::test {

class LayoutTest : public GameTest {
protected:
    // An enemy object (a template's source): EnemyScript, Health, PathGeneration with its markers
    // under the child "Path", EnemyMovement walking `walkSeconds`.
    static sf::SceneObject& BuildEnemy(glm::vec3 localPosition = glm::vec3(0.0f), float walkSeconds = 4.0f) {
        sf::SceneObject& enemy = sf::SceneObject::Create("Enemy");
        enemy.transform().SetLocalPosition(localPosition);
        sf::SceneObject& path = sf::SceneObject::Create("Path", &enemy);
        enemy.AddComponent<EnemyScript>();
        enemy.AddComponent<Health>();
        enemy.AddComponent<PathGeneration>().MyLocalWayPointsContainer = &path.transform();
        enemy.AddComponent<EnemyMovement>().AnimationTime = walkSeconds;
        return enemy;
    }
    // BuildEnemy() with a strict path, stored as "test/enemy".
    static sf::TemplateRef EnemyTemplate() {
        sf::SceneObject& enemy = BuildEnemy();
        enemy.GetComponent<PathGeneration>()->STRICTLY_DEFINED_PATH = true;
        return StoreTemplate("test/enemy", enemy);
    }

    static sf::TemplateRef MarkerTemplate() {
        return StoreTemplate("test/marker", sf::SceneObject::Create("Marker"));
    }

    // A tile whose one segment holds waypoints at local (0, 0, 4 * k), with one side "Side" that
    // gets `enemiesPerSide` enemies from `enemy` (when given).
    static sf::SceneObject& BuildTile(const std::string& name, int waypoints, sf::SceneObject* parent,
                                      const sf::TemplateRef& enemy = nullptr, int enemiesPerSide = 0) {
        sf::SceneObject& tile = sf::SceneObject::Create(name, parent);
        TileScript& script = tile.AddComponent<TileScript>();
        sf::SceneObject& segmentObject = sf::SceneObject::Create("Segment", &tile);
        PathSegmentInformation& segment = segmentObject.AddComponent<PathSegmentInformation>();
        for (int k = 0; k < waypoints; ++k) {
            sf::SceneObject& waypoint =
                sf::SceneObject::Create("WayPoint" + std::to_string(k), &segmentObject);
            waypoint.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 4.0f * static_cast<float>(k)));
            segment.WayPoints.emplace_back(&waypoint.transform());
        }
        script.AllSegmentsInMe.emplace_back(&segment);
        sf::SceneObject& side = sf::SceneObject::Create("Side", &tile);
        EnemyGeneration& spawner = tile.AddComponent<EnemyGeneration>();
        spawner.EnemyTemplate = enemy;
        spawner.DisperssionFromTransformCenter = 1.0f;
        spawner.EnemySpawnCountPerSegment.push_back(EnemeyPerSegment{&side.transform(), enemiesPerSide});
        return tile;
    }

    // The registered GlobalVariables (made on first use, with a hardcoded world width of 6) with one
    // description per level, each with the enemy walk range `range`.
    GlobalVariables& Globals(int levels = 3, std::array<float, 2> range = {8.0f, 12.0f}) {
        GlobalVariables* globals = engine().scenes().FindActiveComponent<GlobalVariables>();
        if (globals == nullptr) {
            sf::SceneObject& object = Make("GlobalVariables");
            object.SetActive(false);
            globals = &object.AddComponent<GlobalVariables>();
            globals->SetBorders(nullptr, nullptr, true);
            globals->WorldWidthInUnits = 6.0f;
            object.SetActive(true);
        }
        globals->LevelDescriptions.assign(static_cast<size_t>(levels), LevelInfo{});
        for (LevelInfo& info : globals->LevelDescriptions) {
            info.EnemyMoveSpeedRange = range;
        }
        return *globals;
    }

    // An active level root with a LevelGenerator (scene id 1) and its two containers, and tiles
    // whose segments hold `waypoints[i]` waypoints, placed Padding apart.
    LevelGenerator& BuildLevel(const std::vector<int>& waypoints, const sf::TemplateRef& enemy = nullptr,
                               int enemiesPerSide = 0) {
        Globals();
        sf::SceneObject& root = Make("Level");
        LevelGenerator& generator = root.AddComponent<LevelGenerator>();
        generator.BLOCKS_CONTAINER = &Make("Blocks", &root);
        generator.WAY_POINTS_CONTAINER = &Make("WayPoints", &root);
        generator.WayPointObject = MarkerTemplate();
        for (size_t i = 0; i < waypoints.size(); ++i) {
            sf::SceneObject& tile = BuildTile("Tile" + std::to_string(i), waypoints[i],
                                              generator.BLOCKS_CONTAINER.Get(), enemy, enemiesPerSide);
            tile.transform().SetPosition(glm::vec3(0.0f, 0.0f, generator.Padding * static_cast<float>(i)));
        }
        return generator;
    }

    static TileScript& TileAt(LevelGenerator& generator, size_t index) {
        return *generator.BLOCKS_CONTAINER->child(index).GetComponent<TileScript>();
    }
    static std::vector<glm::vec3> MarkerPositions(const LevelGenerator& generator) {
        std::vector<glm::vec3> result;
        sf::SceneObject& markers = *generator.WAY_POINTS_CONTAINER;
        for (size_t i = 0; i < markers.childCount(); ++i) {
            result.push_back(markers.child(i).transform().position());
        }
        return result;
    }
};

}  // namespace sawfly::test
