/*
 * Turns one level recipe into a stored scene, returned as a string. Build creates a temporary
 * engine and scene, sets the global tuning values, then puts the tiles, sun, carrot, player's rig,
 * finale and, if asked for, the roulette deck under one inactive level root. Later steps use what
 * earlier ones made: the rig follows the carrot, the finale fills in the rig's stop positions, and
 * the deck and the carrot's run-out are placed from the stop z that the finale returns. The layout
 * writes the result last.
 */
#include "platform/scene/Transform.h"
#include "content/LevelSceneBuilder.h"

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
#include "content/CarrotMover.h"
#include "content/ContentAssets.h"
#include "content/ContentTemplates.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "cutting/CutterMethod.h"
#include "cutting/Sliceable.h"
#include "finale/FinalBlock.h"
#include "finale/FinishLineForNPC.h"
#include "finale/LastLevelController.h"
#include "finale/RouletteAccelarators.h"
#include "finale/TubeContainerScript.h"
#include "levels/EnemyGeneration.h"
#include "levels/LevelActivationUnit.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLayout.h"
#include "levels/PathGeneration.h"
#include "levels/TileScript.h"
#include "levels/YummiesGenerator.h"
#include "levels/DamagableGenerator.h"
#include "platform/assets/AssetRegistry.h"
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
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/Template.h"

namespace sawfly {

namespace {

// The position is local to the parent, so moving a parent later carries its nodes along.
sf::SceneObject& Node(const std::string& name, sf::SceneObject* parent, glm::vec3 position = glm::vec3(0.0f)) {
    sf::SceneObject& object = sf::SceneObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// The mesh and paint strings are asset registry names, so the registry root must be set before the
// first call. Position, angles in degrees and scale are local to the parent.
sf::SceneObject& Shape(const std::string& name, sf::SceneObject* parent, const std::string& mesh,
                       const std::string& paint, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                       glm::vec3 euler = glm::vec3(0.0f)) {
    sf::SceneObject& object = Node(name, parent, position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<sf::MeshFilter>().mesh = sf::AssetRegistry::Get<sf::Mesh>(mesh);
    object.AddComponent<sf::MeshRenderer>().sharedMaterials = {sf::AssetRegistry::Get<sf::Material>(paint)};
    return object;
}

sf::BoxCollider& Box(sf::SceneObject& object, glm::vec3 size, bool trigger, glm::vec3 center = glm::vec3(0.0f)) {
    sf::BoxCollider& box = object.AddComponent<sf::BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

// Prefix for Build's error messages, so that a failure names the recipe it came from.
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
    // The index i serves both the container's children and the recipe's tiles, so the container
    // has to hold the new tiles in play order from child 0.
    for (size_t i = 0; i < count; ++i) {
        sf::SceneObject& tile = blocks.child(i);
        tile.SetName("Tile" + std::to_string(i + 1));
        // Tile 0 lies at z = 0 and the last one at Padding * (count - 1), the same sum Build uses
        // to place the finish line.
        tile.transform().SetPosition({0.0f, 0.0f, generator.Padding * static_cast<float>(i)});
        const TileRecipe& values = recipe.tiles[i];
        TileScript& script = *tile.GetComponent<TileScript>();
        for (size_t s = 0; s < script.AllSegmentsInMe.size(); ++s) {
            // Leaves the one segment the recipe picks switched on; a value that matches no index
            // switches them all off.
            script.AllSegmentsInMe[s]->sceneObject().SetActive(static_cast<int32_t>(s) == values.segment);
        }
        EnemyGeneration& spawner = *tile.GetComponent<EnemyGeneration>();
        // The recipe gives one enemy count for each of two sides, so the spawner needs at least
        // two entries here.
        for (size_t side = 0; side < 2; ++side) {
            spawner.EnemySpawnCountPerSegment[side].EnemyCount = values.enemies[side];
        }
        // The yes/no flags become counts of 1 or 0. They must be set before the
        // GenerateCollectable runs at the end, which come after the rebuild.
        tile.GetComponent<YummiesGenerator>()->WhereToSpawn[0].EnemyCount = values.good ? 1 : 0;
        tile.GetComponent<DamagableGenerator>()->WhereToSpawn[0].EnemyCount = values.bad ? 1 : 0;
    }
    layout.Run("TileRebuildThemselvesFromScratch");
    // Enemy paths again with the level's own scatter.
    for (PathGeneration* path : generator.sceneObject().GetComponentsInChildren<PathGeneration>(true)) {
        // A scatter of zero or less asks for the strict path. Both fields are set before the two
        // operations below, so the new waypoints are made with this level's values and not those
        // used in the rebuild.
        path->STRICTLY_DEFINED_PATH = recipe.scatter <= 0.0f;
        path->Movement_X_AxisBiasMinMax = recipe.scatter;
        path->CallOperation("ClearWaypoints", {});
        path->CallOperation("GeneratePathBasedOnWorldWaypoints", {});
    }
    layout.RunOnEach("YummiesGenerator", "GenerateCollectable");
    layout.RunOnEach("DamagableGenerator", "GenerateCollectable");
}

// Carries the rig from BuildRig to BuildFinale, which needs the follow component to set stop
// positions that do not exist yet while the rig is built. The pointers own nothing; the objects
// belong to the scene.
struct Rig {
    sf::SceneObject* root = nullptr;
    FollowTheObject* follow = nullptr;
};

// Builds the player, drone, saw, rope and camera under one root and links their scripts by
// pointer. The carrot must exist already, as it becomes the follow target. The three final stop
// positions are still unset on return; BuildFinale fills them in.
Rig BuildRig(sf::SceneObject& level, LevelGenerator& generator, sf::Transform& carrot) {
    Rig rig;
    sf::SceneObject& root = Node("Rig", &level, {0.0f, 0.0f, -8.0f});
    rig.root = &root;
    // The rig root's own collider crosses the finish line; it sits high above the saw's reach.
    root.SetLayer(ContentTemplates::kRigLayer);
    // The box spans y 5.5 to 6.5, inside the finish trigger's span of -5 to 15, so the two overlap
    // as the rig passes the line.
    Box(root, {1.0f, 1.0f, 1.0f}, false, {0.0f, 6.0f, 0.0f});

    sf::SceneObject& player = Node("Player", &root, {0.0f, LevelSceneBuilder::kDroneHeight, 0.0f});
    player.SetTag("Player");
    player.SetLayer(ContentTemplates::kRigLayer);
    PlayerScript& script = player.AddComponent<PlayerScript>();
    player.AddComponent<Health>();
    // Six colours from red to green, as many as the drone has propellers.
    const sf::Color32 lifeColours[] = {{255, 70, 70},  {255, 130, 60}, {255, 200, 60},
                                       {200, 230, 70}, {120, 225, 90}, {56, 217, 143}};
    script.EnergyConsumptionColorRange.assign(std::begin(lifeColours), std::end(lifeColours));
    MovementScript& movement = player.AddComponent<MovementScript>();
    movement.moveSpeed = 12.0f;
    movement.HorizontalDragRange = 2.6f;
    player.AddComponent<SwipeDetector>();
    sf::RigidBody& body = player.AddComponent<sf::RigidBody>();
    // A kinematic body is moved by code and not by forces or contacts, so hitting things does not
    // knock the player off course.
    body.isKinematic = true;
    body.useGravity = false;
    Box(player, {1.2f, 0.6f, 1.2f}, false);

    sf::SceneObject& droneObject = Node("Drone", &player);
    Drone& drone = droneObject.AddComponent<Drone>();
    DroneTilt& tilt = droneObject.AddComponent<DroneTilt>();
    sf::SceneObject& model = Node("Model", &droneObject);
    // The drone's shapes hang from Model, so turning it leaves the player's collider and the saw,
    // which are not below it, as they are.
    tilt.DroneVisualRepresentation = &model.transform();
    Shape("Body", &model, "icosphere:2", PaintName(80, 170, 255), {}, {0.7f, 0.35f, 0.7f});
    Shape("Canopy", &model, "icosphere:2", PaintName(230, 245, 255), {0.0f, 0.12f, 0.12f}, {0.35f, 0.2f, 0.35f});
    // The drone and the player script point at each other, so both must be created before these
    // links are set.
    drone.PS = &script;
    script.DroneScript = &drone;
    script.DroneTile = &tilt;
    for (int i = 0; i < 6; ++i) {
        // Six arms, 60 degrees apart, measured from +z towards +x: arm 0 ends at (0, 0.05, 0.75)
        // and arm 1 at about (0.65, 0.05, 0.375). The arm box is centred halfway out and turned by
        // the same angle, so its 0.75 length reaches from the middle to the propeller.
        const float angle = glm::radians(60.0f * static_cast<float>(i));
        const glm::vec3 at(0.75f * std::sin(angle), 0.05f, 0.75f * std::cos(angle));
        Shape("Arm" + std::to_string(i), &model, "box", PaintName(60, 60, 90), at * 0.5f, {0.08f, 0.06f, 0.75f},
              {0.0f, 60.0f * static_cast<float>(i), 0.0f});
        // Scaled by 0.6, the 0.5 radius becomes 0.3. Neighbouring propellers stand 0.75 apart, so
        // their discs, 0.6 across, do not touch.
        sf::SceneObject& blade = Shape("Propeller" + std::to_string(i), &model, "cylinder:0.5,0.02",
                                       PaintName(255, 220, 60), at + glm::vec3(0.0f, 0.08f, 0.0f), {0.6f, 1.0f, 0.6f});
        Propeller& propeller = blade.AddComponent<Propeller>();
        propeller.MyRenderer = blade.GetComponent<sf::MeshRenderer>();
        sf::ParticleSystem& smoke = blade.AddComponent<sf::ParticleSystem>();
        // The smoke must not start with the level; it waits until something plays it.
        smoke.playOnAwake = false;
        smoke.startColor = sf::Color(0.3f, 0.3f, 0.35f, 1.0f);
        propeller.MyParticleSystem = &smoke;
        drone.PropellerObjects.emplace_back(&blade);
    }

    // The saw hangs from the drone on the rope and faces the saw nose; its blade is a trigger on the
    // blade layer whose overlaps reach the player's CutterMethod through the player's body.
    sf::SceneObject& noseObject = Node("SawNose", &root, {0.0f, 0.4f, 3.0f});
    SawNoseRotationScript& nose = noseObject.AddComponent<SawNoseRotationScript>();
    // The waypoints go right, up and left around the nose at its own z. They are children of the
    // rig root and not of the nose, so they keep their places when the nose moves.
    for (glm::vec3 p : {glm::vec3(2.0f, 0.4f, 3.0f), glm::vec3(0.0f, 2.0f, 3.0f), glm::vec3(-2.0f, 0.4f, 3.0f)}) {
        nose.EndgameWaypointTrasnforms.emplace_back(&Node("NoseWaypoint", &root, p).transform());
    }
    nose.EndgameAnimationTime = 2.0f;
    sf::SceneObject& saw = Node("Saw", &player, {0.0f, -2.0f, 0.0f});
    SpecialSawControls& sawControls = saw.AddComponent<SpecialSawControls>();
    sawControls.SetTargets(&noseObject.transform(), &droneObject);
    // The 90 degree roll lays the cylinder's axis along x, so the disc stands upright, edge-on to
    // the path.
    Shape("Disc", &saw, "cylinder:0.55,0.06", PaintName(220, 225, 240), {}, glm::vec3(1.0f), {0.0f, 0.0f, 90.0f});
    Shape("Hub", &saw, "cylinder:0.15,0.1", PaintName(255, 90, 60), {}, glm::vec3(1.0f), {0.0f, 0.0f, 90.0f});
    sf::SceneObject& bladeObject = Node("Blade", &saw);
    bladeObject.SetLayer(ContentTemplates::kBladeLayer);
    // Matches the disc's 1.1 diameter (radius 0.55) in y and z. In x it is 0.15 thick against the
    // disc's 0.06, which gives the trigger some margin.
    Box(bladeObject, {0.15f, 1.1f, 1.1f}, true);
    // Tip and Base mark the front and rear rim of the disc, 0.55 either side of its centre.
    sf::SceneObject& tip = Node("Tip", &saw, {0.0f, 0.0f, 0.55f});
    sf::SceneObject& base = Node("Base", &saw, {0.0f, 0.0f, -0.55f});
    CutterMethod& cutter = player.AddComponent<CutterMethod>();
    cutter._blade = &bladeObject;
    cutter._tip = &tip;
    cutter._base = &base;

    RopeControl& rope = player.AddComponent<RopeControl>();
    rope.whatTheRopeIsConnectedTo = &droneObject.transform();
    rope.whatIsHangingFromTheRope = &saw.transform();
    rope.whatToLookAt = &noseObject.transform();
    // Ten sections of 0.2 make 2.0 units, exactly how far the saw hangs below the player. Change
    // the section length, the count and the saw's offset together.
    rope.ropeSectionLength = 0.2f;
    rope.ropeSegmentsCount = 10;
    sf::LineRenderer& line = player.AddComponent<sf::LineRenderer>();
    line.startWidth = 0.05f;
    line.endWidth = 0.05f;
    line.startColor = sf::Color(0.2f, 0.15f, 0.3f, 1.0f);
    line.endColor = line.startColor;

    sf::SceneObject& cameraHolder = Node("CameraHolder", &root);
    sf::SceneObject& cameraObject = Node("Main Camera", &cameraHolder, {0.0f, 8.5f, -8.0f});
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalEulerAngles({38.0f, 0.0f, 0.0f});
    sf::Camera& camera = cameraObject.AddComponent<sf::Camera>();
    camera.fieldOfView = 62.0f;
    cameraObject.AddComponent<CameraFollow>().TargetToFollow = &player.transform();

    FollowTheObject& follow = root.AddComponent<FollowTheObject>();
    // These links tie the rig together: the generator, the player script, the nose, the saw and
    // the carrot to follow.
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
    Box(finish, {8.0f, 20.0f, 0.5f}, true, {0.0f, 5.0f, 0.0f});
    Shape("FinishBanner", &finish, "box", PaintName(255, 255, 255), {0.0f, 4.2f, 0.0f}, {7.4f, 0.5f, 0.2f});
    Shape("PostLeft", &finish, "box", PaintName(255, 90, 160), {-3.7f, 2.1f, 0.0f}, {0.3f, 4.4f, 0.3f});
    Shape("PostRight", &finish, "box", PaintName(255, 90, 160), {3.7f, 2.1f, 0.0f}, {0.3f, 4.4f, 0.3f});
    // Eight checks, 0.9 wide and 0.9 apart, run without gaps from x = -3.6 to 3.6, just meeting
    // the two posts. Even ones are dark and odd ones light.
    for (int i = 0; i < 8; ++i) {
        Shape("Check" + std::to_string(i), &finish, "box", i % 2 == 0 ? PaintName(30, 30, 40) : PaintName(250, 250, 250),
              {-3.15f + 0.9f * static_cast<float>(i), 0.01f, 0.0f}, {0.9f, 0.02f, 1.2f});
    }

    const float tubesZ = finishZ + 6.0f;
    sf::SceneObject& anchor = Node("TubeAnchor", &level, {0.0f, LevelSceneBuilder::kDroneHeight, tubesZ});
    // The container sits 12 below the anchor, and its quarter turn about x makes its local y axis
    // run along the path's z line.
    sf::SceneObject& container = Node("TubeContainer", &anchor, {0.0f, -12.0f, 0.0f});
    container.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The platform grows with the tube count and its top lies at y = 0. For 5 tubes it is 18 long
    // and centred at tubesZ + 5, so it runs from tubesZ - 4 to tubesZ + 14, which is also stopZ.
    sf::SceneObject& platform = Shape("TubeHolderPlatform", &level, "box", PaintName(150, 110, 255),
                                      {0.0f, -0.25f, tubesZ + static_cast<float>(recipe.tubes)}, 
                                      {7.0f, 0.5f, 2.0f * static_cast<float>(recipe.tubes) + 8.0f});
    sf::SceneObject& trampoline = Shape("Trampoline", &level, "cylinder:1.5,0.2", PaintName(255, 200, 60),
                                        {0.0f, 0.1f, tubesZ - 2.5f});
    // Starts hidden; the tube script gets a pointer to it below.
    trampoline.SetActive(false);
    sf::SceneObject& rain = Node("FallingJellies", &level, {0.0f, 14.0f, tubesZ});
    // The spawn points spread over x from -3 to 3 in steps of 1.5, while z goes 0, 3, 6, 0, 3, so
    // that the jellies do not fall in one row.
    for (int i = 0; i < 5; ++i) {
        Node("JellySpawn" + std::to_string(i), &rain, {-3.0f + 1.5f * static_cast<float>(i), 0.0f,
                                                        3.0f * static_cast<float>(i % 3)});
    }
    TubeContainerScript& tubes = level.AddComponent<TubeContainerScript>();
    // No tube is created here. The script receives the count, the template and the container to
    // work with.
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
    rig.follow->FinalStopPosition = &Node("FinalStopPosition", &level, {0.0f, 0.0f, stopZ}).transform();
    // The camera stops 16 behind the final stop and 10 up, pitched down towards it.
    sf::SceneObject& cameraStop = Node("CameraFinalStopPosition", &level, {0.0f, 10.0f, stopZ - 16.0f});
    cameraStop.transform().SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    rig.follow->CameraFinalStopPosition = &cameraStop.transform();
    rig.follow->FinalCloseUpStopPosition = &Node("FinalCloseUpStopPosition", &level, {0.0f, 0.0f, stopZ + 2.0f}).transform();
    return stopZ;
}

// The last level's deck: five blocks across the path at the saw's height, past the tubes.
void BuildRoulette(sf::SceneObject& level, float stopZ) {
    // Three units before the final stop, so the deck still stands on the tube platform, which ends
    // at stopZ.
    sf::SceneObject& deckObject = Node("Roulette", &level, {0.0f, 0.0f, stopZ - 3.0f});
    LastLevelController& controller = deckObject.AddComponent<LastLevelController>();
    controller.AccelarationTime = 0.4f;
    const char* colours[] = {"ff5c8a", "ffd23f", "3fd98f", "43a1ff", "b06cff"};
    for (int i = 0; i < 5; ++i) {
        // Centres run from x = -2.4 to 2.4 in steps of 1.2, leaving gaps of 0.3 between blocks 0.9
        // wide. A centre height of 0.45 is half a block, so they rest on y = 0.
        sf::SceneObject& block = Shape("Block" + std::to_string(i + 1), &deckObject, "box",
                                       std::string("paint:") + colours[i],
                                       {-2.4f + 1.2f * static_cast<float>(i), 0.45f, 0.0f}, glm::vec3(0.9f));
        block.AddComponent<Sliceable>();
        Box(block, glm::vec3(1.0f), false);
        FinalBlock& final = block.AddComponent<FinalBlock>();
        final.ParentScript = &controller;
        // Block1 is worth one propeller and Block5 five, and Deck keeps that same left-to-right
        // order.
        final.HowManyPropellersToFix = i + 1;
        final.energyAmount = 0.3f;
        controller.Deck.emplace_back(&block.transform());
    }
    // Lies 3 units before the blocks, so it is crossed before any of them is reached.
    sf::SceneObject& accelerator = Shape("Accelerator", &deckObject, "box", PaintName(255, 255, 255, "Glow"),
                                         {0.0f, 1.6f, -3.0f}, {6.0f, 0.2f, 0.2f});
    Box(accelerator, {1.0f, 1.0f, 1.0f}, true);
    accelerator.AddComponent<RouletteAccelarators>().AccelarationTime = 0.4f;
}

}  // namespace

// Collects the values that Build stores in GlobalVariables for the layout to read.
LevelInfo LevelSceneBuilder::Describe(const LevelRecipe& recipe) {
    LevelInfo info;
    info.TypeOfEnding = recipe.ending;
    info.EnemyMoveSpeedRange = recipe.walkTime;
    // Nominal seconds: the carrot's run from the rig's start to the finish line.
    const float length = 12.0f * static_cast<float>(recipe.tiles.size()) + 8.0f;
    // Ten tiles at a carrot speed of 8 give 128 / 8 = 16 seconds. The speed must be above zero, or
    // the duration is not finite.
    info.LevelDuration = length / recipe.carrotSpeed;
    return info;
}

// The engine lives only for this call, so nothing but the returned text outlasts it. Errors inside
// the try block come out as a runtime_error that names the recipe; those from the set-up before it
// pass through unchanged.
std::string LevelSceneBuilder::Build(const LevelRecipe& recipe, const std::filesystem::path& assets) {
    sf::EngineConfig config;
    // The seed comes from the recipe, so the engine's random numbers start from the same point
    // each time that level is built.
    config.randomSeed = recipe.seed;
    sf::Engine engine(config);
    sf::AssetRegistry::SetRoot(assets);
    sf::Scene& scene = engine.scenes().CreateScene(recipe.SceneName());
    engine.scenes().SetActiveScene(scene);

    // The shared tuning values the layout reads (world width, this level's description); they are
    // persistent, so they stay out of the stored scene.
    sf::SceneObject& globalsObject = scene.CreateObject("GlobalVariables");
    // Kept off until its fields are filled, so the component never becomes active half set.
    globalsObject.SetActive(false);
    GlobalVariables& globals = globalsObject.AddComponent<GlobalVariables>();
    globals.SetBorders(nullptr, nullptr, true);
    globals.WorldWidthInUnits = 6.0f;
    // Repeats this level's description once per level number, so that index level - 1 exists:
    // level 4 gets four equal entries. The level number must be at least 1.
    globals.LevelDescriptions.assign(static_cast<size_t>(recipe.level), Describe(recipe));
    globalsObject.SetActive(true);

    sf::SceneObject& root = scene.CreateObject("Level " + std::to_string(recipe.level));
    // Build does not switch the root on again. The LevelActivationUnit holds a pointer to it and
    // lies outside it, since a child of an inactive object would be inactive too.
    root.SetActive(false);
    LevelGenerator& generator = root.AddComponent<LevelGenerator>();
    generator.SceneId = recipe.level;
    generator.BaseTemplateObject = sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kTile);
    generator.WayPointObject = sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kMarker);
    // Both containers must be set before the layout runs, because LayOutTiles reads the tiles from
    // the first and the carrot takes its waypoints from the second.
    generator.BLOCKS_CONTAINER = &Node("BLOCKS_CONTAINER", &root);
    generator.WAY_POINTS_CONTAINER = &Node("WAY_POINTS_CONTAINER", &root);
    scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;

    try {
        LevelLayout layout(root);
        LayOutTiles(recipe, layout, generator);

        sf::SceneObject& sun = Node("Sun", &root, {0.0f, 10.0f, 0.0f});
        sun.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<sf::Light>().intensity = 1.1f;

        // Starts 5 units ahead of the rig, whose root is at z = -8.
        sf::SceneObject& carrot = Node("Carrot", &root, {0.0f, 0.0f, -3.0f});
        CarrotMover& mover = carrot.AddComponent<CarrotMover>();
        mover.Waypoints = generator.WAY_POINTS_CONTAINER;
        mover.Speed = recipe.carrotSpeed;
        Rig rig = BuildRig(root, generator, carrot.transform());
        // Six units past the last tile's position: with a Padding of 12, say, ten tiles give 12 *
        // 9 + 6 = 114. The recipe needs at least one tile, because the unsigned size() - 1 would
        // wrap round on an empty list.
        const float finishZ = generator.Padding * static_cast<float>(recipe.tiles.size() - 1) + 6.0f;
        const float stopZ =
            BuildFinale(recipe, root, sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kTube),
                        sf::AssetRegistry::Get<sf::Template>(ContentTemplates::kJelly), finishZ, rig);
        // Works out as twice the tube count plus 20, so 30 for 5 tubes: the distance from the
        // finish line to the final stop and 10 more, which keeps the carrot ahead of the rig to
        // the end.
        mover.RunOut = stopZ - finishZ + 10.0f;
        if (recipe.roulette) {
            BuildRoulette(root, stopZ);
        }
        // Must stay last, as objects added after this would be missing from the text.
        return layout.Write();
    } catch (const std::exception& e) {
        throw std::runtime_error(Where(recipe) + ": " + e.what());
    }
}

}  // namespace sawfly
