#include "content/authoring/ContentTemplates.h"
#include "platform/scene/Transform.h"

#include "actors/EnemyMovement.h"
#include "actors/EnemyScript.h"
#include "content/art/ArtCatalogue.h"
#include "content/authoring/LevelRecipe.h"
#include "content/authoring/StagedFiles.h"
#include "content/game/GameNames.h"
#include "content/game/PhysicsLayers.h"
#include "core/Health.h"
#include "cutting/Sliceable.h"
#include "effects/ColorInfo.h"
#include "finale/BadCollectables.h"
#include "finale/GoodCollectables.h"
#include "finale/ScoreMultiplier.h"
#include "levels/DamagableGenerator.h"
#include "levels/EnemyGeneration.h"
#include "levels/PathGeneration.h"
#include "levels/PathSegmentInformation.h"
#include "levels/TileScript.h"
#include "levels/YummiesGenerator.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/FileIo.h"
#include "platform/engine/SceneKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serialize/SceneWriter.h"
#include "platform/serialize/Template.h"

namespace sawfly {

namespace {

using sf::scene_kit::Box;
using sf::scene_kit::Shape;

sf::SceneObject& Enemy() {
    // The body is the root, so the blade cuts the blob itself; eyes, cheeks, mouth and the crystal
    // are separate objects that fall with the cut. A tile's spawn point doubles the scale, so a jelly
    // stands about 0.9 units tall: big enough to read from the play camera on a phone.
    sf::SceneObject& enemy = Shape("Jelly", nullptr, names::mesh::kEnemyBlob, names::material::kEnemySkin, {},
                                   glm::vec3(0.36f), {}, true);
    enemy.SetLayer(PhysicsLayers::kEnemies);
    Box(enemy, {1.2f, 1.2f, 1.2f}, false, ArtCatalogue::kEnemyCentre);
    // Cut halves fall and tumble on the floor.
    enemy.AddComponent<Sliceable>().SetUseGravity(true);
    EnemyScript& script = enemy.AddComponent<EnemyScript>();
    enemy.AddComponent<Health>();
    sf::SceneObject& path = sf::SceneObject::Create("Path", &enemy);
    PathGeneration& generation = enemy.AddComponent<PathGeneration>();
    generation.MyLocalWayPointsContainer = &path.transform();
    generation.WaypointDispersionFromCenterHardcoded = true;
    generation.RandomColorForGizmos = false;
    EnemyMovement& movement = enemy.AddComponent<EnemyMovement>();
    movement.RandomMovementTime = true;
    for (int side : {-1, 1}) {
        const std::string name = side < 0 ? "Left" : "Right";
        Shape("Eye" + name, &enemy, names::mesh::kEnemyEye, names::material::kEnemyEye,
              ArtCatalogue::EnemyEyePosition(side), glm::vec3(1.0f), {}, false);
        Shape("Cheek" + name, &enemy, names::mesh::kEnemyCheek, names::material::kEnemyDetail,
              ArtCatalogue::EnemyCheekPosition(side), glm::vec3(1.0f), {}, false);
    }
    Shape("Mouth", &enemy, names::mesh::kEnemyMouth, names::material::kEnemyDetail,
          ArtCatalogue::EnemyMouthPosition(), glm::vec3(1.0f), {}, false);
    sf::SceneObject& crystal = Shape("Crystal", &enemy, names::mesh::kCrystal, names::material::kCrystal,
                                     ArtCatalogue::kEnemyCrystal, glm::vec3(1.0f), {}, false);
    script.CrystalContainer = &crystal;
    return enemy;
}

sf::SceneObject& Heart() {
    // Closed and star-shaped about its pivot, so the blade can cut the heart as well as touch it.
    sf::SceneObject& heart = Shape("Heart", nullptr, names::mesh::kHeart, names::material::kHeart,
                                   {0.0f, 0.6f, 0.0f}, glm::vec3(1.4f), {}, true);
    heart.SetLayer(PhysicsLayers::kCollectables);
    Box(heart, {0.8f, 0.8f, 0.6f}, true);
    heart.AddComponent<Sliceable>().SetUseGravity(true);
    heart.AddComponent<GoodCollectables>();
    return heart;
}

sf::SceneObject& Spike() {
    sf::SceneObject& spike =
        Shape("SpikedBall", nullptr, names::mesh::kSpikeBall, names::material::kSpikeBall,
              {0.0f, 0.55f, 0.0f}, glm::vec3(1.1f), {}, true);
    spike.SetLayer(PhysicsLayers::kCollectables);
    Box(spike, {0.8f, 0.8f, 0.8f}, true);
    spike.AddComponent<Sliceable>().SetUseGravity(true);
    BadCollectables& bad = spike.AddComponent<BadCollectables>();
    bad.DestroyObject = true;
    return spike;
}

sf::SceneObject& Tube() {
    // The container's turn maps the tube's local y onto the flight path; this turn brings the ring's
    // own axis (its z) back onto the flight path, so the rig flies through the hole. The ring is the
    // root's own mesh, which the tube stack colours one by one.
    sf::SceneObject& tube = Shape("Tube", nullptr, names::mesh::kTubeRing, names::material::kTube, {},
                                  glm::vec3(1.0f), {-90.0f, 0.0f, 0.0f}, true);
    tube.SetLayer(PhysicsLayers::kFinale);
    // A ring stays whole and counts every time the player's box enters it; the blade's layer does
    // not meet the finale's, so the saw never tries to cut one.
    Box(tube, {6.0f, 3.0f, 0.6f}, true);
    tube.AddComponent<ScoreMultiplier>();
    return tube;
}

sf::SceneObject& FallingJelly() {
    // Each jelly of the rain glows in a colour of its own.
    sf::SceneObject& jelly = Shape("FallingJelly", nullptr, names::mesh::kJelly, names::material::kJellyGlow,
                                   {}, glm::vec3(1.0f), {}, true);
    jelly.AddComponent<ColorInfo>().color = jelly.GetComponent<sf::MeshRenderer>();
    return jelly;
}

sf::SceneObject& Tile(const sf::TemplateRef& enemy, const sf::TemplateRef& heart,
                      const sf::TemplateRef& spike) {
    sf::SceneObject& tile = sf::SceneObject::Create("Tile");
    TileScript& script = tile.AddComponent<TileScript>();
    Shape("Ground", &tile, names::mesh::kTileGround, names::material::kGround, {}, glm::vec3(1.0f), {},
          false);
    Shape("WallLeft", &tile, names::mesh::kSideWall, names::material::kWall,
          {-ArtCatalogue::kWallX, 0.0f, 0.0f}, glm::vec3(1.0f), {}, true);
    Shape("WallRight", &tile, names::mesh::kSideWall, names::material::kWall,
          {ArtCatalogue::kWallX, 0.0f, 0.0f}, glm::vec3(1.0f), {}, true);

    // Segments: straight, weave left, weave right; three waypoints 4 units apart on the marking's
    // centre line. Only the active segment's object is active, so only its marking shows.
    const char* names[LevelRecipe::kSegmentsPerTile] = {"SegmentStraight", "SegmentWeaveLeft",
                                                        "SegmentWeaveRight"};
    for (int s = 0; s < LevelRecipe::kSegmentsPerTile; ++s) {
        sf::SceneObject& segmentObject = sf::SceneObject::Create(names[s], &tile);
        segmentObject.SetActive(s == 0);
        Shape("Marking", &segmentObject, names::PathSegmentMesh(s), names::material::kPathActive, {},
              glm::vec3(1.0f), {}, false);
        PathSegmentInformation& segment = segmentObject.AddComponent<PathSegmentInformation>();
        const std::vector<glm::vec3> line = ArtCatalogue::PathSegmentPoints(s, 13);
        for (int k = 0; k < 3; ++k) {
            sf::SceneObject& waypoint =
                sf::SceneObject::Create("WayPoint" + std::to_string(k), &segmentObject);
            // Samples lie 1 unit apart from z = -6: indexes 2, 6 and 10 are z = -4, 0 and 4.
            waypoint.transform().SetLocalPosition(line[static_cast<size_t>(2 + 4 * k)]);
            segment.WayPoints.emplace_back(&waypoint.transform());
        }
        script.AllSegmentsInMe.emplace_back(&segment);
    }

    sf::SceneObject& left = sf::SceneObject::Create("LeftSide", &tile);
    left.transform().SetLocalPosition({-1.6f, 0.0f, 0.0f});
    sf::SceneObject& right = sf::SceneObject::Create("RightSide", &tile);
    right.transform().SetLocalPosition({1.6f, 0.0f, 0.0f});
    EnemyGeneration& spawner = tile.AddComponent<EnemyGeneration>();
    spawner.EnemyTemplate = enemy;
    spawner.DisperssionFromTransformCenter = 1.0f;
    spawner.EnemySpawnCountPerSegment = {EnemeyPerSegment{&left.transform(), 0},
                                         EnemeyPerSegment{&right.transform(), 0}};

    sf::SceneObject& goodPlace = sf::SceneObject::Create("HeartPlace", &tile);
    goodPlace.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    YummiesGenerator& goodies = tile.AddComponent<YummiesGenerator>();
    goodies.GoodiesTemplate = heart;
    goodies.WhereToSpawn = {EnemeyPerSegment{&goodPlace.transform(), 0}};
    // Spiked balls: the first on the path, then one to the left nearer and one to the right farther,
    // each far enough from the others for the drone to weave between them.
    DamagableGenerator& baddies = tile.AddComponent<DamagableGenerator>();
    baddies.BaddyTemplate = spike;
    const glm::vec3 spikePlaces[TileRecipe::kMaxSpikes] = {
        {0.0f, 0.0f, 2.0f}, {-1.8f, 0.0f, -3.0f}, {1.8f, 0.0f, 5.5f}};
    for (int k = 0; k < TileRecipe::kMaxSpikes; ++k) {
        sf::SceneObject& badPlace = sf::SceneObject::Create(
            k == 0 ? std::string("SpikePlace") : "SpikePlace" + std::to_string(k), &tile);
        badPlace.transform().SetLocalPosition(spikePlaces[k]);
        baddies.WhereToSpawn.push_back(EnemeyPerSegment{&badPlace.transform(), 0});
    }
    return tile;
}

void Store(const std::filesystem::path& assets, const std::string& name, sf::SceneObject& root) {
    const std::string text = sf::SceneWriter::WriteTemplate(root);
    sf::SceneObject::DestroyImmediate(root);
    const std::filesystem::path path = assets / name;
    std::filesystem::create_directories(path.parent_path());
    sf::WriteFileAtomically(path, text);
}

}  // namespace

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
