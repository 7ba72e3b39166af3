// Sandbox: a three-tile level laid out in code through the layout operations (tiles, waypoint
// chain, enemies on mirrored spawn points with scattered paths), then played: the enemies wait,
// walk once the game starts, and the path markers show as debug spheres. Headless it prints every
// enemy's placement twice a second.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "actors/EnemyMovement.h"
#include "actors/EnemyScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "levels/EnemyGeneration.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLayout.h"
#include "levels/PathGeneration.h"
#include "levels/PathSegmentInformation.h"
#include "levels/TileScript.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/serialize/SceneFile.h"
#include "ui/hudManager.h"

namespace sawfly {
namespace {

// Starts the game after a short wait and reports the enemies' placements.
class DemoEnemyReporter : public sf::Component {
    SF_COMPONENT(DemoEnemyReporter, sf::Component)
    std::function<void(const std::string&)> report;
    // Times are in seconds of engine time; next is when the following line of placements is due.
    double startAt = 1.0;
    double next = 0.0;
    bool started = false;

    void OnFrame() override {
        const double t = engine().time().time();
        // The flag makes this happen once. It stands before the test of report, so the game starts
        // even when nobody listens.
        if (!started && t >= startAt) {
            started = true;
            GameController::Instance().StartTheGame(hudManager::Instance());
            Say("t=%.2f the game starts", t);
        }
        // The small tolerance lets a frame time that rounding left a hair below the mark still
        // count as on time. As next begins at zero, the first frame already reports.
        if (t + 1e-9 < next || !report) {
            return;
        }
        // Moves on from the planned time and not from t, so late frames do not shift the rhythm: a
        // line written at t = 0.51 is still followed by one due at 1.0.
        next += 0.5;
        std::string line = Line("t=%.2f", t, 0, 0);
        // The walkers are looked up again for each line, so no pointer is held from one report to
        // the next. With none active the line is just the time.
        for (EnemyMovement* walker : engine().scenes().FindActiveComponents<EnemyMovement>()) {
            const glm::vec3 p = walker->transform().position();
            line += Line(" (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        }
        report(line);
    }

private:
    // Takes three values whatever the format uses; printf ignores surplus arguments, so callers
    // pad with zeros. Text too long for the buffer is cut off, not written past its end.
    static std::string Line(const char* format, double a, double b, double c) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, format, a, b, c);
        return buffer;
    }
    void Say(const char* format, double t) {
        if (report) {
            report(Line(format, t, 0, 0));
        }
    }
};

SF_REGISTER(DemoEnemyReporter, type) {}

void AddShape(sf::SceneObject& object, const std::string& mesh) {
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    object.AddComponent<sf::MeshRenderer>();
}

// Turns a live object into a template by writing it out and parsing the result, then files it in
// the registry under the given name. The object is destroyed on the way, so the caller's reference
// to root must not be used afterwards.
sf::TemplateRef Store(const std::string& name, sf::SceneObject& root) {
    auto stored = std::make_shared<sf::Template>(
        sf::SceneDocument::Parse(sf::SceneWriter::WriteTemplate(root), name, sf::SceneFileKind::Template));
    sf::AssetRegistry::Add<sf::Template>(name, stored);
    // Comes after the writing, which needs the live object. It also keeps the model from staying
    // behind next to its copies.
    sf::SceneObject::DestroyImmediate(root);
    return stored;
}

sf::TemplateRef EnemyTemplate() {
    sf::SceneObject& enemy = sf::SceneObject::Create("Enemy");
    enemy.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    AddShape(enemy, "capsule:0.25,1");
    sf::SceneObject& markers = sf::SceneObject::Create("Path", &enemy);
    enemy.AddComponent<EnemyScript>();
    enemy.AddComponent<Health>();
    PathGeneration& path = enemy.AddComponent<PathGeneration>();
    // The container is a child of the enemy itself, so it belongs to the same tree that Store
    // writes out.
    path.MyLocalWayPointsContainer = &markers.transform();
    path.WaypointDispersionFromCenterHardcoded = true;
    path.Movement_X_AxisBiasMinMax = 1.5f;
    path.RandomStopPoint = true;
    enemy.AddComponent<EnemyMovement>().RandomMovementTime = true;
    return Store("demo/enemy", enemy);
}

// A floor with one segment of three waypoints along z and two sides of two enemies each.
sf::TemplateRef TileTemplate(const sf::TemplateRef& enemy) {
    sf::SceneObject& tile = sf::SceneObject::Create("Tile");
    AddShape(tile, "box:8,0.2,12");
    TileScript& script = tile.AddComponent<TileScript>();
    sf::SceneObject& segmentObject = sf::SceneObject::Create("Segment", &tile);
    PathSegmentInformation& segment = segmentObject.AddComponent<PathSegmentInformation>();
    for (int k = 0; k < 3; ++k) {
        sf::SceneObject& waypoint = sf::SceneObject::Create("WayPoint", &segmentObject);
        // Places the waypoints at z = -4, 0 and 4, relative to the segment. They are added to the
        // segment's list in that same order.
        waypoint.transform().SetLocalPosition({0.0f, 0.0f, -4.0f + 4.0f * static_cast<float>(k)});
        segment.WayPoints.emplace_back(&waypoint.transform());
    }
    script.AllSegmentsInMe.emplace_back(&segment);
    EnemyGeneration& spawner = tile.AddComponent<EnemyGeneration>();
    spawner.EnemyTemplate = enemy;
    spawner.DisperssionFromTransformCenter = 1.0f;
    // One spawn side left and one right of the centre line, level with the first waypoint, each
    // asking for two enemies.
    for (float x : {-2.0f, 2.0f}) {
        sf::SceneObject& side = sf::SceneObject::Create("Side", &tile);
        side.transform().SetLocalPosition({x, 0.0f, -4.0f});
        spawner.EnemySpawnCountPerSegment.push_back(EnemeyPerSegment{&side.transform(), 2});
    }
    return Store("demo/tile", tile);
}

}  // namespace

SF_DEMO(EnemyPaths, "enemy-paths",
        "a three-tile level laid out by the layout operations; enemies walk their paths") {
    sf::Scene& scene = context.scene;
    sf::SceneObject& tuning = scene.CreateObject("GlobalVariables");
    // The object stays inactive while its values are filled in and is switched on at the end, so
    // GlobalVariables becomes active with its settings already in place.
    tuning.SetActive(false);
    GlobalVariables& globals = tuning.AddComponent<GlobalVariables>();
    globals.SetBorders(nullptr, nullptr, true);
    globals.WorldWidthInUnits = 8.0f;
    // Makes exactly one entry, which is what allows index 0 on the next line.
    globals.LevelDescriptions.assign(1, LevelInfo{});
    globals.LevelDescriptions[0].EnemyMoveSpeedRange = {2.5f, 3.5f};
    tuning.SetActive(true);

    sf::SceneObject& camera = scene.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 22.0f, -10.0f});
    camera.transform().LookAt({0.0f, 0.0f, 12.0f});
    camera.AddComponent<sf::Camera>();

    sf::SceneObject& root = scene.CreateObject("Level 1");
    LevelGenerator& generator = root.AddComponent<LevelGenerator>();
    // The calls nest because the tile's spawner holds the enemy template, which must therefore
    // exist first.
    generator.BaseTemplateObject = TileTemplate(EnemyTemplate());
    // The marker is an empty object made just for this call; Store destroys it once it has been
    // written.
    generator.WayPointObject = Store("demo/marker", sf::SceneObject::Create("Marker"));
    // Both containers hang below the level's root, the same object the layout operations are
    // given.
    generator.BLOCKS_CONTAINER = &sf::SceneObject::Create("BLOCKS_CONTAINER", &root);
    generator.WAY_POINTS_CONTAINER = &sf::SceneObject::Create("WAY_POINTS_CONTAINER", &root);
    {
        LevelLayout layout(root);
        layout.Run("InstantiateATIle");
        // The first operation must have run by now, since child(0) is the tile it made. That tile
        // is moved to two paddings along z before the other two are added.
        generator.BLOCKS_CONTAINER->child(0).transform().SetPosition({0.0f, 0.0f, 2.0f * generator.Padding});
        layout.Run("InstantiateATIle");
        layout.Run("InstantiateATIle");
        // Runs last, when all three tiles are there to be rebuilt.
        layout.Run("TileRebuildThemselvesFromScratch");
    }
    // The reporter is added after the layout is finished, and its callback is set at once, as
    // OnFrame prints nothing without one.
    scene.CreateObject("Reporter").AddComponent<DemoEnemyReporter>().report = context.report;
}

}  // namespace sawfly
