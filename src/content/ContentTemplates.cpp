/*
 * Builds the game's reusable objects in code and saves each one as a template file. A builder
 * function assembles a root with its children and components, and Store turns it into text,
 * destroys it and writes the text to disk. WriteAll runs the builders in dependency order, because
 * the tile holds references to the enemy, heart and spike templates. Meshes and materials are
 * fetched from the asset registry by name.
 */
#include "platform/scene/Transform.h"
#include "content/ContentTemplates.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "actors/EnemyMovement.h"
#include "actors/EnemyScript.h"
#include "content/ContentAssets.h"
#include "content/LevelRecipe.h"
#include "core/Health.h"
#include "cutting/Sliceable.h"
#include "finale/BadCollectables.h"
#include "finale/GoodCollectables.h"
#include "finale/ScoreMultiplier.h"
#include "levels/DamagableGenerator.h"
#include "levels/EnemyGeneration.h"
#include "levels/PathGeneration.h"
#include "levels/PathSegmentInformation.h"
#include "levels/TileScript.h"
#include "levels/YummiesGenerator.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serialize/SceneWriter.h"
#include "platform/serialize/Template.h"

namespace sawfly {

namespace {

// A child of `parent` drawing mesh `mesh` in material `paint` at a local placement.
sf::SceneObject& Shape(const std::string& name, sf::SceneObject* parent, const std::string& mesh,
                       const std::string& paint, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                       glm::vec3 euler = glm::vec3(0.0f), bool shadow = true) {
    // A null parent makes the shape a root object, which is how the tube gets its mesh on its own
    // root.
    sf::SceneObject& object = sf::SceneObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    sf::MeshRenderer& renderer = object.AddComponent<sf::MeshRenderer>();
    renderer.sharedMaterials = {sf::AssetRegistry::Get<sf::Material>(paint)};
    renderer.blobShadow = shadow;
    return object;
}

sf::BoxCollider& Box(sf::SceneObject& object, glm::vec3 size, bool trigger, glm::vec3 center = glm::vec3(0.0f)) {
    sf::BoxCollider& box = object.AddComponent<sf::BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

// Components that point at other objects get children of this same root, so the template carries
// what they refer to. The root's scale also applies to its children: an eye scaled 0.16 ends up
// 0.072 wide but only 0.051 high, and its y offset of 0.18 becomes about 0.058.
sf::SceneObject& Enemy() {
    // The body is the root, so the blade cuts the blob itself; eyes are separate objects that fall
    // with the cut.
    sf::SceneObject& enemy = sf::SceneObject::Create("Jelly");
    enemy.transform().SetLocalPosition({0.0f, 0.22f, 0.0f});
    enemy.transform().SetLocalScale({0.45f, 0.32f, 0.45f});
    enemy.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>("icosphere:2");
    sf::MeshRenderer& renderer = enemy.AddComponent<sf::MeshRenderer>();
    renderer.sharedMaterials = {sf::AssetRegistry::Get<sf::Material>(PaintName(255, 92, 160)),
                                sf::AssetRegistry::Get<sf::Material>(PaintName(255, 236, 120))};
    renderer.blobShadow = true;
    // Solid, unlike the heart, spiked ball and tube, whose boxes are triggers.
    Box(enemy, {1.0f, 1.0f, 1.0f}, false);
    enemy.AddComponent<Sliceable>();
    enemy.AddComponent<EnemyScript>();
    enemy.AddComponent<Health>();
    // The container must exist before the path component is set up, since that component keeps a
    // pointer to its transform.
    sf::SceneObject& path = sf::SceneObject::Create("Path", &enemy);
    PathGeneration& generation = enemy.AddComponent<PathGeneration>();
    generation.MyLocalWayPointsContainer = &path.transform();
    generation.WaypointDispersionFromCenterHardcoded = true;
    generation.RandomColorForGizmos = false;
    EnemyMovement& movement = enemy.AddComponent<EnemyMovement>();
    movement.RandomMovementTime = true;
    Shape("EyeLeft", &enemy, "icosphere:1", PaintName(30, 20, 50), {-0.18f, 0.18f, -0.42f}, glm::vec3(0.16f), {},
          false);
    Shape("EyeRight", &enemy, "icosphere:1", PaintName(30, 20, 50), {0.18f, 0.18f, -0.42f}, glm::vec3(0.16f), {},
          false);
    return enemy;
}

// The root has no mesh of its own. Two spheres side by side form the lobes, and a box turned 45
// degrees about z puts a corner at the bottom as the tip. One trigger on the root covers all
// three.
sf::SceneObject& Heart() {
    sf::SceneObject& heart = sf::SceneObject::Create("Heart");
    heart.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    Shape("LobeLeft", &heart, "icosphere:2", PaintName(255, 60, 90), {-0.16f, 0.1f, 0.0f}, glm::vec3(0.38f));
    Shape("LobeRight", &heart, "icosphere:2", PaintName(255, 60, 90), {0.16f, 0.1f, 0.0f}, glm::vec3(0.38f));
    Shape("Tip", &heart, "box", PaintName(255, 60, 90), {0.0f, -0.08f, 0.0f}, glm::vec3(0.34f), {0.0f, 0.0f, 45.0f});
    Box(heart, {0.8f, 0.8f, 0.8f}, true);
    heart.AddComponent<GoodCollectables>();
    return heart;
}

sf::SceneObject& Spike() {
    sf::SceneObject& spike = sf::SceneObject::Create("SpikedBall");
    spike.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    Shape("Core", &spike, "icosphere:1", PaintName(70, 60, 90), {}, glm::vec3(0.5f));
    // Every bar is long in y and centred on the core, so each rotation shows two points, twelve in
    // all. The first three lie along z, y and x; the others are slanted between them. Only the
    // core asks for a blob shadow.
    const glm::vec3 spikes[] = {{90, 0, 0}, {0, 0, 0}, {0, 0, 90}, {45, 0, 45}, {-45, 0, 45}, {45, 0, -45}};
    for (size_t i = 0; i < std::size(spikes); ++i) {
        Shape("Spike" + std::to_string(i), &spike, "box", PaintName(210, 210, 230), {}, {0.1f, 0.85f, 0.1f},
              spikes[i], false);
    }
    Box(spike, {0.7f, 0.7f, 0.7f}, true);
    BadCollectables& bad = spike.AddComponent<BadCollectables>();
    bad.DestroyObject = true;
    return spike;
}

sf::SceneObject& Tube() {
    // Its local y runs along the flight path (the container is turned), so the ring faces the rig;
    // the ring is the root's own mesh, which the tube stack colours one by one.
    sf::SceneObject& tube = Shape("Tube", nullptr, "cylinder:1.3,0.25", PaintName(120, 200, 255), {});
    Shape("Hole", &tube, "cylinder:0.95,0.3", PaintName(40, 30, 70), {}, glm::vec3(1.0f), {}, false);
    // The trigger is thin along y, the flight direction, and reaches 6 by 3 across it.
    Box(tube, {6.0f, 0.6f, 3.0f}, true);
    tube.AddComponent<ScoreMultiplier>();
    return tube;
}

// Purely visual: one glowing body under an empty root, with no collider and no behaviour
// component.
sf::SceneObject& FallingJelly() {
    sf::SceneObject& jelly = sf::SceneObject::Create("FallingJelly");
    Shape("Body", &jelly, "icosphere:2", PaintName(255, 140, 220, "Glow"), {}, {0.5f, 0.4f, 0.5f});
    return jelly;
}

// The three templates are only handed to the spawning components as references; no enemy, heart or
// spike is created inside the tile.
sf::SceneObject& Tile(const sf::TemplateRef& enemy, const sf::TemplateRef& heart, const sf::TemplateRef& spike) {
    sf::SceneObject& tile = sf::SceneObject::Create("Tile");
    TileScript& script = tile.AddComponent<TileScript>();
    // With a box mesh one unit across, the ground's top is at -0.25 + 0.25 = 0, so waypoints and
    // spawn places at y = 0 lie on its surface. The stripe's top is at 0.015, just above it, so
    // the two faces do not coincide.
    Shape("Ground", &tile, "box", PaintName(126, 217, 87), {0.0f, -0.25f, 0.0f}, {6.6f, 0.5f, 11.8f}, {}, false);
    Shape("Stripe", &tile, "box", PaintName(170, 236, 120), {0.0f, 0.005f, 0.0f}, {0.35f, 0.02f, 11.8f}, {}, false);
    // The walls' inner faces are at 3.5 - 0.2 = 3.3 from the middle, exactly the edge of the 6.6
    // wide ground.
    Shape("WallLeft", &tile, "box", PaintName(255, 120, 180, "Cutout"), {-3.5f, 0.5f, 0.0f}, {0.4f, 1.4f, 11.8f});
    Shape("WallRight", &tile, "box", PaintName(255, 120, 180, "Cutout"), {3.5f, 0.5f, 0.0f}, {0.4f, 1.4f, 11.8f});

    // Segments: straight, weave left, weave right; three waypoints 4 units apart.
    const float offsets[LevelRecipe::kSegmentsPerTile][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, -1.6f, 0.0f}, {0.0f, 1.6f, 0.0f}};
    // Names and offsets are matched by index and sized by kSegmentsPerTile. Raising that constant
    // without adding entries here would give a null name and a straight row of zeros.
    const char* names[LevelRecipe::kSegmentsPerTile] = {"SegmentStraight", "SegmentWeaveLeft", "SegmentWeaveRight"};
    for (int s = 0; s < LevelRecipe::kSegmentsPerTile; ++s) {
        sf::SceneObject& segmentObject = sf::SceneObject::Create(names[s], &tile);
        // Only the straight segment starts active; the weaves are stored inactive.
        segmentObject.SetActive(s == 0);
        PathSegmentInformation& segment = segmentObject.AddComponent<PathSegmentInformation>();
        for (int k = 0; k < 3; ++k) {
            sf::SceneObject& waypoint = sf::SceneObject::Create("WayPoint" + std::to_string(k), &segmentObject);
            // z runs through -4, 0 and 4 for k = 0, 1 and 2. Only the middle point is offset
            // sideways, so a weave leaves the tile on the same line it entered.
            waypoint.transform().SetLocalPosition({offsets[s][k], 0.0f, -4.0f + 4.0f * static_cast<float>(k)});
            segment.WayPoints.emplace_back(&waypoint.transform());
        }
        // The list order follows s, so index 0 is the active straight segment.
        script.AllSegmentsInMe.emplace_back(&segment);
    }

    sf::SceneObject& left = sf::SceneObject::Create("LeftSide", &tile);
    // The sides lie at the same 1.6 offset as the weaves' middle waypoints.
    left.transform().SetLocalPosition({-1.6f, 0.0f, 0.0f});
    sf::SceneObject& right = sf::SceneObject::Create("RightSide", &tile);
    right.transform().SetLocalPosition({1.6f, 0.0f, 0.0f});
    EnemyGeneration& spawner = tile.AddComponent<EnemyGeneration>();
    spawner.EnemyTemplate = enemy;
    spawner.DisperssionFromTransformCenter = 1.0f;
    // The counts are zero in the template: it fixes where things spawn, not how many. The heart
    // and spike places below do the same.
    spawner.EnemySpawnCountPerSegment = {EnemeyPerSegment{&left.transform(), 0},
                                         EnemeyPerSegment{&right.transform(), 0}};

    sf::SceneObject& goodPlace = sf::SceneObject::Create("HeartPlace", &tile);
    // Hearts spawn at z = -2 and spikes at z = 2, which keeps them 4 units apart on the tile's
    // middle line.
    goodPlace.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    YummiesGenerator& goodies = tile.AddComponent<YummiesGenerator>();
    goodies.GoodiesTemplate = heart;
    goodies.WhereToSpawn = {EnemeyPerSegment{&goodPlace.transform(), 0}};
    sf::SceneObject& badPlace = sf::SceneObject::Create("SpikePlace", &tile);
    badPlace.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    DamagableGenerator& baddies = tile.AddComponent<DamagableGenerator>();
    baddies.BaddyTemplate = spike;
    baddies.WhereToSpawn = {EnemeyPerSegment{&badPlace.transform(), 0}};
    return tile;
}

// Takes over the root: after the call the reference is dead. The text must be made before the
// object is destroyed, and the object is gone before the file is written, so a failed write leaves
// no stray object in the scene.
void Store(const std::filesystem::path& assets, const std::string& name, sf::SceneObject& root) {
    const std::string text = sf::SceneWriter::WriteTemplate(root);
    sf::SceneObject::DestroyImmediate(root);
    ContentTemplates::WriteFileAtomically(assets / name, text);
}

}  // namespace

// Writes a neighbouring temporary file and renames it over the target, so a failure while writing
// leaves an existing target as it was. Failures are thrown as std::runtime_error with the path.
void ContentTemplates::WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // The error is not checked here; if the folder is still missing, opening the file fails and
    // the stream check below throws.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    // The suffix is appended to the full name, and the file stays in the target's folder, so the
    // rename does not cross file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing forces buffered text out before the check, so a full disk is noticed here. The
        // enclosing block then closes the file before the rename, which Windows may refuse for an
        // open file.
        out.flush();
        if (!out) {
            throw std::runtime_error("could not write '" + temporary.string() + "'");
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary);
        throw std::runtime_error("could not replace '" + path.string() + "': " + error.message());
    }
}

// Each root is built, stored and destroyed before the next one is begun. The tile must stay last,
// because its arguments load templates that the earlier calls write. An exception stops the run
// and leaves the files already written in place.
void ContentTemplates::WriteAll(const std::filesystem::path& assets) {
    Store(assets, kMarker, sf::SceneObject::Create("Marker"));
    Store(assets, kEnemy, Enemy());
    Store(assets, kHeart, Heart());
    Store(assets, kSpike, Spike());
    Store(assets, kTube, Tube());
    Store(assets, kJelly, FallingJelly());
    // The tile refers to the templates above by name; they resolve from the files just written.
    Store(assets, kTile,
          Tile(sf::AssetRegistry::Get<sf::Template>(kEnemy), sf::AssetRegistry::Get<sf::Template>(kHeart),
               sf::AssetRegistry::Get<sf::Template>(kSpike)));
}

}  // namespace sawfly
