#include "content/authoring/LevelSceneBuilder.h"
#include "platform/scene/Transform.h"

#include <stdexcept>

#include "actors/CameraFollow.h"
#include "actors/Drone.h"
#include "actors/DroneTilt.h"
#include "actors/FollowTheObject.h"
#include "actors/MovementScript.h"
#include "actors/PlayerScript.h"
#include "actors/Propeller.h"
#include "actors/RopeControl.h"
#include "actors/SawNoseRotationScript.h"
#include "actors/SpecialSawControls.h"
#include "actors/SwipeDetector.h"
#include "actors/SwipeLogger.h"
#include "content/art/ArtCatalogue.h"
#include "content/authoring/ContentTemplates.h"
#include "content/game/CarrotMover.h"
#include "content/game/GameNames.h"
#include "content/game/HalvesKeeper.h"
#include "content/game/PhysicsLayers.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "cutting/CutterMethod.h"
#include "cutting/Sliceable.h"
#include "effects/CutoutObject.h"
#include "finale/FinalBlock.h"
#include "finale/FinishLineForNPC.h"
#include "finale/LastLevelController.h"
#include "finale/RouletteAccelarators.h"
#include "finale/TubeContainerScript.h"
#include "levels/DamagableGenerator.h"
#include "levels/EnemyGeneration.h"
#include "levels/LevelActivationUnit.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLayout.h"
#include "levels/PathGeneration.h"
#include "levels/TileScript.h"
#include "levels/YummiesGenerator.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/Template.h"

namespace sawfly {

namespace {

using sf::scene_kit::Box;
using sf::scene_kit::Node;
using sf::scene_kit::Shape;

std::string Where(const LevelRecipe& recipe) {
    return recipe.file + " (level " + std::to_string(recipe.level) + ")";
}

// Tiles in play order with their recipe values set, then the full rebuild of chain and enemies.
void LayOutTiles(const LevelRecipe& recipe, LevelLayout& layout, LevelGenerator& generator) {
    const size_t count = recipe.tiles.size();
    for (size_t i = 0; i < count; ++i) {
        layout.Run("InstantiateATIle");
    }
    // Every clone goes in front of the last tile, so the first one made ends the level.
    sf::SceneObject& blocks = *generator.BLOCKS_CONTAINER;
    for (size_t i = 0; i < count; ++i) {
        sf::SceneObject& tile = blocks.child(i);
        tile.SetName("Tile" + std::to_string(i + 1));
        tile.transform().SetPosition({0.0f, 0.0f, generator.Padding * static_cast<float>(i)});
        const TileRecipe& values = recipe.tiles[i];
        TileScript& script = *tile.GetComponent<TileScript>();
        for (size_t s = 0; s < script.AllSegmentsInMe.size(); ++s) {
            script.AllSegmentsInMe[s]->sceneObject().SetActive(static_cast<int32_t>(s) == values.segment);
        }
        EnemyGeneration& spawner = *tile.GetComponent<EnemyGeneration>();
        for (size_t side = 0; side < 2; ++side) {
            spawner.EnemySpawnCountPerSegment[side].EnemyCount = values.enemies[side];
        }
        tile.GetComponent<YummiesGenerator>()->WhereToSpawn[0].EnemyCount = values.good ? 1 : 0;
        std::vector<EnemeyPerSegment>& spikes = tile.GetComponent<DamagableGenerator>()->WhereToSpawn;
        for (size_t k = 0; k < spikes.size(); ++k) {
            spikes[k].EnemyCount = static_cast<int32_t>(k) < values.bad ? 1 : 0;
        }
    }
    layout.Run("TileRebuildThemselvesFromScratch");
    // Enemy paths again with the level's own scatter.
    for (PathGeneration* path : generator.sceneObject().GetComponentsInChildren<PathGeneration>(true)) {
        path->STRICTLY_DEFINED_PATH = recipe.scatter <= 0.0f;
        path->Movement_X_AxisBiasMinMax = recipe.scatter;
        path->ClearWaypoints();
        path->GeneratePathBasedOnWorldWaypoints();
    }
    layout.RunOnEach("YummiesGenerator", "GenerateCollectable");
    layout.RunOnEach("DamagableGenerator", "GenerateCollectable");
}

// See-through arches across the track, every third tile from the second on (none on the last tile,
// where the finish gate stands). The rig flies under the beam; while the beam is between the camera
// and the player, the camera's CutoutObject opens a hole in it around the player.
void BuildArches(const LevelRecipe& recipe, sf::SceneObject& level, const LevelGenerator& generator) {
    constexpr float kBeamBottom = LevelSceneBuilder::kDroneHeight + 1.6f;
    constexpr float kBeamWidth = 2.0f * ArtCatalogue::kWallX + 0.4f;
    constexpr float kPostHeight = kBeamBottom + 1.4f;
    const glm::vec3 wallSize(0.4f, 1.4f, ArtCatalogue::kTileLength);
    for (size_t i = 1; i + 1 < recipe.tiles.size(); i += 3) {
        sf::SceneObject& arch =
            Node("Arch" + std::to_string(i), &level, {0.0f, 0.0f, generator.Padding * static_cast<float>(i)});
        sf::SceneObject& beam =
            Shape("Beam", &arch, names::mesh::kSideWall, names::material::kWall, {0.0f, kBeamBottom, 0.0f},
                  {1.0f, 1.0f, kBeamWidth / ArtCatalogue::kTileLength}, {0.0f, 90.0f, 0.0f});
        beam.SetLayer(PhysicsLayers::kWalls);
        Box(beam, wallSize, true, {0.0f, 0.7f, 0.0f});
        for (float side : {-1.0f, 1.0f}) {
            sf::SceneObject& post =
                Shape(side < 0.0f ? "PostLeft" : "PostRight", &arch, names::mesh::kSideWall,
                      names::material::kWall, {side * ArtCatalogue::kWallX, 0.0f, 0.0f},
                      {1.0f, kPostHeight / 1.4f, 0.4f / ArtCatalogue::kTileLength});
            post.SetLayer(PhysicsLayers::kWalls);
            Box(post, wallSize, true, {0.0f, 0.7f, 0.0f});
        }
    }
}

// The finish line: at the far end of the last tile.
float FinishZ(const LevelRecipe& recipe) {
    return ArtCatalogue::kTileLength * (static_cast<float>(recipe.tiles.size()) - 0.5f);
}

struct Rig {
    sf::SceneObject* root = nullptr;
    FollowTheObject* follow = nullptr;
};

// Where the rig waits for play: over the near end of the first tile (which spans z -6..6), so the
// first jellies are a second or two away.
constexpr float kRigStartZ = -5.0f;
// Player-local origin of the saw once it is off the rope, and the camera holder's place on the rig.
constexpr glm::vec3 kSawMount{0.0f, -1.6f, 1.5f};
constexpr glm::vec3 kCameraHolder{0.0f, 0.0f, -3.5f};
// The play camera, local to the rig, and its downward pitch in degrees: close enough that the saw
// and the jellies read on a phone, with the drone a little below the screen's middle and the
// road ahead up to the HUD.
constexpr glm::vec3 kPlayCamera{0.0f, 5.0f, -6.0f};
constexpr float kPlayCameraPitch = 35.0f;
// The blade's diameter in world units (the mesh is one unit across).
constexpr float kSawDiameter = 1.5f;

Rig BuildRig(sf::SceneObject& level, LevelGenerator& generator, sf::Transform& carrot) {
    Rig rig;
    sf::SceneObject& root = Node("Rig", &level, {0.0f, LevelSceneBuilder::kDroneHeight, kRigStartZ});
    rig.root = &root;
    // The rig root flies at the drone's height (the player's steering keeps its local height at 0).
    // Its own collider crosses the finish line; it sits high above the saw's reach.
    root.SetLayer(PhysicsLayers::kRig);
    Box(root, {1.0f, 1.0f, 1.0f}, false, {0.0f, 6.0f, 0.0f});

    sf::SceneObject& player = Node("Player", &root);
    player.SetTag("Player");
    player.SetLayer(PhysicsLayers::kRig);
    PlayerScript& script = player.AddComponent<PlayerScript>();
    player.AddComponent<Health>();
    const sf::Color32 lifeColours[] = {{255, 70, 70},  {255, 130, 60}, {255, 200, 60},
                                       {200, 230, 70}, {120, 225, 90}, {56, 217, 143}};
    script.EnergyConsumptionColorRange.assign(std::begin(lifeColours), std::end(lifeColours));
    MovementScript& movement = player.AddComponent<MovementScript>();
    movement.moveSpeed = 12.0f;
    movement.HorizontalDragRange = 2.6f;
    player.AddComponent<SwipeDetector>();
    sf::RigidBody& body = player.AddComponent<sf::RigidBody>();
    body.isKinematic = true;
    body.useGravity = false;
    Box(player, {1.2f, 0.6f, 1.2f}, false);

    sf::SceneObject& droneObject = Node("Drone", &player);
    Drone& drone = droneObject.AddComponent<Drone>();
    DroneTilt& tilt = droneObject.AddComponent<DroneTilt>();
    sf::SceneObject& model = Node("Model", &droneObject);
    tilt.DroneVisualRepresentation = &model.transform();
    Shape("Body", &model, names::mesh::kDroneBody, names::material::kDrone, {});
    drone.PS = &script;
    script.DroneScript = &drone;
    script.DroneTile = &tilt;
    for (int i = 0; i < 6; ++i) {
        sf::SceneObject& blade = Shape("Propeller" + std::to_string(i), &model, names::mesh::kPropeller,
                                       names::material::kPropeller, ArtCatalogue::DronePropellerMount(i));
        Propeller& propeller = blade.AddComponent<Propeller>();
        propeller.MyRenderer = blade.GetComponent<sf::MeshRenderer>();
        sf::ParticleSystem& smoke = blade.AddComponent<sf::ParticleSystem>();
        smoke.playOnAwake = false;
        smoke.startColor = sf::Color(0.3f, 0.3f, 0.35f, 1.0f);
        propeller.MyParticleSystem = &smoke;
        drone.PropellerObjects.emplace_back(&blade);
    }

    // The saw hangs from the drone on the rope and faces the saw nose; its blade is a trigger on the
    // blade layer whose overlaps reach the player's CutterMethod through the player's body (the
    // cutter acts on the blade's trigger only). Swipes reach the nose and the rig root through their
    // SwipeLoggers; they strike only in the close-up ending.
    sf::SceneObject& noseObject = Node("SawNose", &root, {0.0f, -2.0f, 3.0f});
    SawNoseRotationScript& nose = noseObject.AddComponent<SawNoseRotationScript>();
    noseObject.AddComponent<SwipeLogger>();
    for (glm::vec3 p :
         {glm::vec3(2.0f, -2.0f, 3.0f), glm::vec3(0.0f, -0.4f, 3.0f), glm::vec3(-2.0f, -2.0f, 3.0f)}) {
        nose.EndgameWaypointTrasnforms.emplace_back(&Node("NoseWaypoint", &root, p).transform());
    }
    nose.EndgameAnimationTime = 2.0f;
    // The rope is an object of its own: the close-up ending switches it off, which stops the
    // simulation and hides the line while the drone stays. Its small box, part of the player's body,
    // is what an accelerator of the last level feels.
    sf::SceneObject& ropeObject = Node("Rope", &player);
    ropeObject.SetLayer(PhysicsLayers::kRig);
    Box(ropeObject, {0.2f, 1.8f, 0.2f}, false, {0.0f, -0.9f, 0.0f});
    // Off the rope the saw sits at its mount's origin: below and ahead of the drone, where the
    // close-up camera sees both and the blade still reaches the last level's blocks.
    sf::SceneObject& sawMount = Node("SawMount", &player, kSawMount);
    sf::SceneObject& saw = Node("Saw", &sawMount, {0.0f, -2.0f - kSawMount.y, -kSawMount.z});
    SpecialSawControls& sawControls = saw.AddComponent<SpecialSawControls>();
    sawControls.SetTargets(&noseObject.transform(), &ropeObject);
    // The blade's disk lies in its xy plane; turned a quarter about y it stands along the flight path.
    Shape("Disc", &saw, names::mesh::kSawBlade, names::material::kSaw, {}, glm::vec3(kSawDiameter),
          {0.0f, 90.0f, 0.0f});
    sf::SceneObject& bladeObject = Node("Blade", &saw);
    bladeObject.SetLayer(PhysicsLayers::kBlade);
    Box(bladeObject, {0.15f, kSawDiameter, kSawDiameter}, true);
    sf::SceneObject& tip = Node("Tip", &saw, {0.0f, 0.0f, 0.5f * kSawDiameter});
    sf::SceneObject& base = Node("Base", &saw, {0.0f, 0.0f, -0.5f * kSawDiameter});
    CutterMethod& cutter = player.AddComponent<CutterMethod>();
    cutter._blade = &bladeObject;
    cutter._tip = &tip;
    cutter._base = &base;

    RopeControl& rope = ropeObject.AddComponent<RopeControl>();
    rope.whatTheRopeIsConnectedTo = &droneObject.transform();
    rope.whatIsHangingFromTheRope = &saw.transform();
    rope.whatToLookAt = &noseObject.transform();
    rope.ropeSectionLength = 0.2f;
    rope.ropeSegmentsCount = 10;
    sf::LineRenderer& line = ropeObject.AddComponent<sf::LineRenderer>();
    line.startWidth = 0.05f;
    line.endWidth = 0.05f;
    line.sharedMaterials = {sf::AssetRegistry::Get<sf::Material>(names::material::kRope)};
    line.startColor = sf::Color(0.2f, 0.15f, 0.3f, 1.0f);
    line.endColor = line.startColor;

    // The holder sits behind the drone, so the close-up's camera place (1.8 up, 0.8 back from it)
    // looks down on the drone and the saw below it.
    sf::SceneObject& cameraHolder = Node("CameraHolder", &root, kCameraHolder);
    sf::SceneObject& cameraObject = Node("Main Camera", &cameraHolder, kPlayCamera - kCameraHolder);
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalEulerAngles({kPlayCameraPitch, 0.0f, 0.0f});
    sf::Camera& camera = cameraObject.AddComponent<sf::Camera>();
    camera.fieldOfView = 62.0f;
    camera.backgroundColor = sf::Color(0.42f, 0.72f, 1.0f, 1.0f);
    cameraObject.AddComponent<CameraFollow>().TargetToFollow = &player.transform();
    CutoutObject& cutout = cameraObject.AddComponent<CutoutObject>();
    cutout.targetObject = &player.transform();
    cutout.wallMask = 1u << PhysicsLayers::kWalls;
    // Cut enemies' crystals fly to this child of the camera: in front of the score counter.
    Node("CrystalAnchor", &cameraObject, {-1.35f, 2.6f, 5.0f});

    FollowTheObject& follow = root.AddComponent<FollowTheObject>();
    root.AddComponent<SwipeLogger>();
    follow.LevelMaster = &generator;
    follow.PS = &script;
    follow.SawNose = &nose;
    follow.SawItself = &sawControls;
    follow.TargetToFollow = &carrot;
    rig.follow = &follow;
    return rig;
}

// Finish line, tubes and the ending's stop positions; returns the z of the final stop.
float BuildFinale(const LevelRecipe& recipe, sf::SceneObject& level, const sf::TemplateRef& tube,
                  const sf::TemplateRef& jelly, float finishZ, Rig& rig) {
    sf::SceneObject& finish = Node("FinishLine", &level, {0.0f, 0.0f, finishZ});
    finish.SetLayer(PhysicsLayers::kFinale);
    // Only the rig root's collider (6 units up) reaches the trigger, so the line is crossed once per
    // level. Enemies' paths end before it.
    Box(finish, {8.0f, 16.0f, 0.5f}, true, {0.0f, 12.0f, 0.0f});
    Shape("FinishGate", &finish, names::mesh::kFinishLine, names::material::kFinish, {});

    const float tubesZ = finishZ + 8.0f;
    sf::SceneObject& anchor = Node("TubeAnchor", &level, {0.0f, LevelSceneBuilder::kDroneHeight, tubesZ});
    // Waiting 3 units low: the rings rise into the drone's way while the rig flies in.
    sf::SceneObject& container = Node("TubeContainer", &anchor, {0.0f, -3.0f, 0.0f});
    container.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    sf::SceneObject& platform =
        Shape("TubeHolderPlatform", &level, names::mesh::kTileGround, names::material::kGround,
              {0.0f, 0.0f, tubesZ + static_cast<float>(recipe.tubes)},
              {1.0f, 1.0f, (2.0f * static_cast<float>(recipe.tubes) + 12.0f) / ArtCatalogue::kTileLength});
    sf::SceneObject& trampoline =
        Shape("Trampoline", &level, names::mesh::kTrampoline, names::material::kTrampoline,
              {0.0f, 0.0f, tubesZ - 3.0f}, glm::vec3(1.5f));
    trampoline.SetActive(false);
    sf::SceneObject& rain = Node("FallingJellies", &level, {0.0f, 14.0f, tubesZ});
    for (int i = 0; i < 5; ++i) {
        Node("JellySpawn" + std::to_string(i), &rain,
             {-3.0f + 1.5f * static_cast<float>(i), 0.0f, 3.0f * static_cast<float>(i % 3)});
    }
    TubeContainerScript& tubes = level.AddComponent<TubeContainerScript>();
    tubes.TubeCount = recipe.tubes;
    tubes.TubeTemplate = tube;
    tubes.ParetnContainer = &container.transform();
    tubes.TubeHolderPlatform = &platform;
    tubes.Trampoline = &trampoline;
    tubes.FallingJellyTemplate = jelly;
    tubes.FallingJelliesContainer = &rain.transform();
    tubes.SpawnTime = 0.6f;
    finish.AddComponent<FinishLineForNPC>().EndGameTube = &tubes;

    // Every ending ends past the last tube on the tubes' line.
    const float stopZ = tubesZ + 2.0f * static_cast<float>(recipe.tubes) + 4.0f;
    rig.follow->FinalStopPosition =
        &Node("FinalStopPosition", &level, {0.0f, LevelSceneBuilder::kDroneHeight, stopZ}).transform();
    sf::SceneObject& cameraStop = Node("CameraFinalStopPosition", &level, {0.0f, 10.0f, stopZ - 16.0f});
    cameraStop.transform().SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    rig.follow->CameraFinalStopPosition = &cameraStop.transform();
    rig.follow->FinalCloseUpStopPosition =
        &Node("FinalCloseUpStopPosition", &level, {0.0f, LevelSceneBuilder::kDroneHeight, stopZ + 2.0f})
             .transform();
    return stopZ;
}

// What the cut halves land on: one solid slab under the tiles and the finale, between the walls
// (a half knocked over a wall falls out of the level), and the keeper that clears halves away.
void BuildFloor(sf::SceneObject& level, float stopZ, sf::SceneObject& rigRoot) {
    const float startZ = -ArtCatalogue::kTileLength;
    const float endZ = stopZ + ArtCatalogue::kTileLength;
    sf::SceneObject& floor = Node("Floor", &level, {0.0f, -0.5f, 0.5f * (startZ + endZ)});
    floor.SetLayer(PhysicsLayers::kFloor);
    Box(floor, {2.0f * ArtCatalogue::kWallX, 1.0f, endZ - startZ}, false);
    HalvesKeeper& keeper = floor.AddComponent<HalvesKeeper>();
    keeper.Anchor = &rigRoot;
    keeper.HalvesLayer = PhysicsLayers::kHalves;
}

// The last level's deck: five blocks across the path at the saw's height, past the tubes, and an
// accelerator on the last tile before the finish line, where the rope still hangs (the close-up
// ending takes the saw off it at the line).
void BuildRoulette(sf::SceneObject& level, float finishZ, float stopZ) {
    sf::SceneObject& deckObject = Node("Roulette", &level, {0.0f, 0.0f, stopZ - 3.0f});
    LastLevelController& controller = deckObject.AddComponent<LastLevelController>();
    controller.AccelarationTime = 0.4f;
    for (int i = 0; i < 5; ++i) {
        sf::SceneObject& block = Shape("Block" + std::to_string(i + 1), &deckObject, names::mesh::kFinalBlock,
                                       names::FinalBlockMaterial(i % 4),
                                       {-2.4f + 1.2f * static_cast<float>(i), 0.5f, 0.0f}, glm::vec3(0.9f));
        block.AddComponent<Sliceable>().SetUseGravity(true);
        Box(block, glm::vec3(1.0f), false);
        FinalBlock& final = block.AddComponent<FinalBlock>();
        final.ParentScript = &controller;
        final.HowManyPropellersToFix = i + 1;
        final.energyAmount = 0.3f;
        controller.Deck.emplace_back(&block.transform());
    }
    // A boost pad on the ground; its trigger reaches up to the drone, whose rope reshuffles the deck.
    const float acceleratorZ = finishZ - 1.5f - (stopZ - 3.0f);
    sf::SceneObject& accelerator =
        Shape("Accelerator", &deckObject, names::mesh::kAccelerator, names::material::kAccelerator,
              {0.0f, 0.0f, acceleratorZ}, {3.0f, 1.0f, 1.0f});
    accelerator.SetLayer(PhysicsLayers::kFinale);
    Box(accelerator, {2.0f, 1.2f, 0.6f}, true, {0.0f, LevelSceneBuilder::kDroneHeight, 0.0f});
    RouletteAccelarators& speedUp = accelerator.AddComponent<RouletteAccelarators>();
    speedUp.AccelarationTime = 0.4f;
    speedUp.ParentScript = &controller;
}

}  // namespace

LevelInfo LevelSceneBuilder::Describe(const LevelRecipe& recipe) {
    LevelInfo info;
    info.TypeOfEnding = recipe.ending;
    info.EnemyMoveSpeedRange = recipe.walkTime;
    // Nominal seconds: the rig's run from its start to the finish line, at the carrot's pace.
    const float length = FinishZ(recipe) - kRigStartZ;
    info.LevelDuration = length / recipe.carrotSpeed;
    return info;
}

std::string LevelSceneBuilder::Build(const LevelRecipe& recipe, const std::filesystem::path& assets) {
    sf::EngineConfig config;
    config.randomSeed = recipe.seed;
    sf::Engine engine(config);
    sf::AssetRegistry::SetRoot(assets);
    sf::Scene& scene = engine.scenes().CreateScene(recipe.SceneName());
    engine.scenes().SetActiveScene(scene);

    // The shared tuning values the layout reads (world width, this level's description); they are
    // persistent, so they stay out of the stored scene.
    sf::SceneObject& globalsObject = scene.CreateObject("GlobalVariables");
    globalsObject.SetActive(false);
    GlobalVariables& globals = globalsObject.AddComponent<GlobalVariables>();
    globals.SetBorders(nullptr, nullptr, true);
    globals.WorldWidthInUnits = 6.0f;
    globals.LevelDescriptions.assign(static_cast<size_t>(recipe.level), Describe(recipe));
    globalsObject.SetActive(true);

    sf::SceneObject& root = scene.CreateObject("Level " + std::to_string(recipe.level));
    root.SetActive(false);
    LevelGenerator& generator = root.AddComponent<LevelGenerator>();
    generator.SceneId = recipe.level;
    generator.BaseTemplateObject = sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kTile);
    generator.WayPointObject = sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kMarker);
    generator.BLOCKS_CONTAINER = &Node("BLOCKS_CONTAINER", &root);
    generator.WAY_POINTS_CONTAINER = &Node("WAY_POINTS_CONTAINER", &root);
    scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;

    try {
        LevelLayout layout(root);
        LayOutTiles(recipe, layout, generator);

        sf::SceneObject& sun = Node("Sun", &root, {0.0f, 10.0f, 0.0f});
        sun.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<sf::Light>().intensity = 1.1f;

        sf::SceneObject& carrot = Node("Carrot", &root);
        CarrotMover& mover = carrot.AddComponent<CarrotMover>();
        mover.Waypoints = generator.WAY_POINTS_CONTAINER;
        mover.Speed = recipe.carrotSpeed;
        BuildArches(recipe, root, generator);
        Rig rig = BuildRig(root, generator, carrot.transform());
        // The rig closes its gap to the carrot at gap / movementTime, so a carrot that starts one
        // movementTime of its own run ahead has the rig at full pace from the first frame of play.
        carrot.transform().SetPosition(
            {0.0f, kDroneHeight, kRigStartZ + recipe.carrotSpeed * rig.follow->movementTime});
        const float finishZ = FinishZ(recipe);
        const float stopZ =
            BuildFinale(recipe, root, sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kTube),
                        sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kJelly), finishZ, rig);
        mover.RunOut = stopZ - finishZ + 10.0f;
        BuildFloor(root, stopZ, *rig.root);
        if (recipe.roulette) {
            BuildRoulette(root, finishZ, stopZ);
        }
        return layout.Write();
    } catch (const std::exception& e) {
        throw std::runtime_error(Where(recipe) + ": " + e.what());
    }
}

}  // namespace sawfly
