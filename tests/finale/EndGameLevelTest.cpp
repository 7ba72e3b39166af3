/*
 * Builds a small level in code, writes it to a temporary scene file, loads that through the game's
 * level loading and plays it frame by frame to game over. The order is fixed: MakeTemplates fills
 * the template references that Author puts into the tube container, and Author writes the file
 * that LoadAsLevelOne reads. The test then notes when the rig crosses the line, when the tubes are
 * in place and when the game ends, and checks those moments against each other and against the
 * final score and screens.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "actors/FollowTheObject.h"
#include "actors/PlayerScript.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "finale/FinishLineForNPC.h"
#include "finale/ScoreMultiplier.h"
#include "finale/TubeContainerScript.h"
#include "levels/LevelActivationUnit.h"
#include "levels/LevelGenerator.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/AssetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneFile.h"
#include "platform/serialize/SceneWriter.h"
#include "support/GameFixture.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// A level stored as a scene file with the rig, a finish line at z = 10 and two tubes at z = 35
// and 37 that slide down into the rig's final move (z 10 -> 40), loaded as level 1 and played.
class EndGameLevelTest : public GameTest {
protected:
    // The fixture's address goes into the file name, so two fixtures alive in one process do not
    // share a file.
    EndGameLevelTest()
        : path_(std::filesystem::temp_directory_path() /
                ("sawfly-endgame-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".json")) {}
    // Removing a path that does not exist is not an error, so this also works when a test stops
    // before Author has written anything.
    ~EndGameLevelTest() override { std::filesystem::remove(path_); }

    void MakeTemplates() {
        auto material = std::make_shared<sf::Material>();
        // The material carries the same name it is registered under, and both are done before the
        // tube that uses it is stored as a template.
        material->SetAssetName("test/end-tube-material");
        sf::AssetRegistry::Add("test/end-tube-material", material);
        sf::SceneObject& tube = Make("Tube");
        tube.AddComponent<sf::MeshRenderer>().SetSharedMaterial(material);
        sf::BoxCollider& ring = tube.AddComponent<sf::BoxCollider>();
        ring.isTrigger = true;
        // The ring is 0.5 thick along its own y, which is the axis the tubes are stacked on.
        ring.size = glm::vec3(3.0f, 0.5f, 3.0f);
        tube.AddComponent<ScoreMultiplier>();
        tube_ = StoreTemplate("test/end-tube", tube);
        jelly_ = StoreTemplate("test/end-jelly", Make("Jelly"));
    }

    static sf::SceneObject& Child(const std::string& name, sf::SceneObject& parent, glm::vec3 localPosition) {
        sf::SceneObject& o = sf::SceneObject::Create(name, &parent);
        o.transform().SetLocalPosition(localPosition);
        return o;
    }

    // Writes the level from a scene of its own. The root is made inactive before it gets its
    // components and is saved that way; the activation unit stands outside it and holds the
    // reference to it.
    void Author() {
        sf::Scene& scene = engine().scenes().CreateScene("authoring");
        engine().scenes().SetActiveScene(scene);
        sf::SceneObject& root = scene.CreateObject("Level 1");
        root.SetActive(false);
        LevelGenerator& generator = root.AddComponent<LevelGenerator>();
        generator.SceneId = 1;
        generator.BLOCKS_CONTAINER = &Child("BLOCKS_CONTAINER", root, glm::vec3(0.0f));
        generator.WAY_POINTS_CONTAINER = &Child("WAY_POINTS_CONTAINER", root, glm::vec3(0.0f));

        sf::SceneObject& rig = Child("Rig", root, glm::vec3(0.0f));
        // One unit deep, which together with the gate's depth decides where the crossing is
        // noticed.
        rig.AddComponent<sf::BoxCollider>().size = glm::vec3(1.0f);
        rig.AddComponent<sf::RigidBody>().isKinematic = true;
        FollowTheObject& follow = rig.AddComponent<FollowTheObject>();
        sf::SceneObject& player = Child("Player", rig, glm::vec3(0.0f));
        PlayerScript& state = player.AddComponent<PlayerScript>();
        // One colour for each life count from 1 to 6. The red value ends at 40 * 6 = 240; a
        // seventh entry would be 280 and wrap in uint8_t.
        for (int lives = 1; lives <= 6; ++lives)
            state.EnergyConsumptionColorRange.push_back(sf::Color32(uint8_t(40 * lives), 200, 40));
        player.AddComponent<Health>();
        player.AddComponent<sf::BoxCollider>().size = glm::vec3(0.5f);
        follow.LevelMaster = generator;
        follow.PS = state;
        follow.TargetToFollow = Child("Carrot", root, glm::vec3(0.0f, 0.0f, 30.0f)).transform();
        // Lies beyond the tubes at z = 35 and 37, so the final move takes the rig through both.
        follow.FinalStopPosition = Child("FinalStop", root, glm::vec3(0.0f, 0.0f, 40.0f)).transform();

        sf::SceneObject& end = Child("EndGameTube", root, glm::vec3(0.0f, 0.0f, 35.0f));
        // Starts 10 above its parent; the slide is over when its local y reaches 0, which is the
        // rig's height.
        sf::SceneObject& container = Child("Container", end, glm::vec3(0.0f, 10.0f, 0.0f));
        // The stack runs along the container's up axis, laid along +z; the slide is vertical.
        container.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        sf::SceneObject& trampoline = Child("Trampoline", end, glm::vec3(0.0f, -1.0f, 0.0f));
        // Starts switched off so that the test can see it being switched on.
        trampoline.SetActive(false);
        sf::SceneObject& spawns = Child("Spawns", end, glm::vec3(0.0f, 15.0f, 0.0f));
        Child("Spawn0", spawns, glm::vec3(-2.0f, 0.0f, 0.0f));
        Child("Spawn1", spawns, glm::vec3(2.0f, 0.0f, 0.0f));
        TubeContainerScript& tubes = end.AddComponent<TubeContainerScript>();
        tubes.TubeCount = 2;
        tubes.TubeTemplate = tube_;
        tubes.ParetnContainer = container.transform();
        tubes.Trampoline = trampoline;
        tubes.FallingJellyTemplate = jelly_;
        tubes.FallingJelliesContainer = spawns.transform();
        tubes.SpawnTime = 0.5f;

        sf::SceneObject& line = Child("FinishLine", root, glm::vec3(0.0f, 0.0f, 10.0f));
        sf::BoxCollider& gate = line.AddComponent<sf::BoxCollider>();
        gate.isTrigger = true;
        // Wide and high enough that the rig cannot pass beside it, but only 1 deep along the
        // direction of travel.
        gate.size = glm::vec3(20.0f, 10.0f, 1.0f);
        line.AddComponent<FinishLineForNPC>().EndGameTube = tubes;

        scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(path_) << sf::SceneWriter::WriteScene(scene);
    }

    // Needs the file from Author. The single level description matches SceneId 1, and the
    // depletion rate has to let the energy outlast the final move yet run out within the test's 15
    // s.
    void LoadAsLevelOne() {
        StartWithLevelFile(path_.string(), [] {
            GlobalVariables& globals = GlobalVariables::Instance();
            globals.LevelDescriptions.assign(1, LevelInfo{EndingType::INTERACTIVE_DISTAND_CAMERA});
            globals.EndgameEnergyDepleteRate = 0.005f;
        });
    }

    std::filesystem::path path_;
    sf::TemplateRef tube_;
    sf::TemplateRef jelly_;
};

TEST_F(EndGameLevelTest, FinishLineTubesMultiplierAndStarsScreen) {
    MakeTemplates();
    Author();
    LoadAsLevelOne();
    ASSERT_NE(SceneLoadingController::Instance().currentLevelRoot(), nullptr);
    // Looked up after loading, because the objects in play are those read from the file, not the
    // ones Author created.
    FollowTheObject* follow = engine().scenes().FindActiveComponent<FollowTheObject>();
    TubeContainerScript* tubes = engine().scenes().FindActiveComponent<TubeContainerScript>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(tubes, nullptr);
    sf::SceneObject* rig = &follow->sceneObject();
    sf::SceneObject* container = &tubes->ParetnContainer->sceneObject();
    sf::SceneObject* trampoline = tubes->Trampoline.Get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(container, nullptr);
    // Also guards the child(0) and child(1) reads further down.
    ASSERT_EQ(container->childCount(), 2u);

    GameController& gc = GameController::Instance();
    hudManager& hud = hudManager::Instance();
    gc.StartTheGame(hud);
    // Game time, added up from the fixed frame length, so the speed of the machine does not affect
    // the result.
    float clock = 0.0f;
    float crossedAt = -1.0f;
    float crossedZ = 0.0f;
    float inPlaceAt = -1.0f;
    float completedAt = -1.0f;
    // Ends at game over or after 15 s. Each moment is recorded once, in the first frame where its
    // condition holds; a value still at -1 means it never came.
    while (clock < 15.0f && completedAt < 0.0f) {
        Tick();
        clock += sf::Engine::kHeadlessFrameTime;
        if (crossedAt < 0.0f && gc.GamePhase == GamePhase::END_GAME) {
            crossedAt = clock;
            crossedZ = rig->transform().position().z;
            EXPECT_EQ(gc.SCORE_MULTIPLIER, 0.0f);
        }
        // An exact comparison on purpose of the check: the slide must finish on 0 itself, and a
        // container stopping just short would leave inPlaceAt at -1.
        if (inPlaceAt < 0.0f && container->transform().localPosition().y == 0.0f)
            inPlaceAt = clock;
        if (gc.currentGameState == GameState::GAMEOVER)
            completedAt = clock;
    }
    ASSERT_GE(crossedAt, 0.0f) << "the rig never crossed the finish line";
    // The gate reaches to z = 10.5 and the rig extends 0.5 behind its centre, so it is clear of
    // the gate at z = 11.
    EXPECT_NEAR(crossedZ, 11.0f, 0.5f) << "the rig root left the line's volume";
    ASSERT_GE(inPlaceAt, 0.0f);
    EXPECT_NEAR(inPlaceAt - crossedAt, TubeContainerScript::kSlideSeconds, 0.05f);
    EXPECT_TRUE(trampoline->activeSelf());
    // Measured from the end object at z = 35, the tubes sit 0.25 and 2.25 along the stack, which
    // also shows that the container's 90 degree turn survived saving and loading.
    EXPECT_NEAR(container->child(0).transform().position().z, 35.25f, 1e-3f);
    EXPECT_NEAR(container->child(1).transform().position().z, 37.25f, 1e-3f);

    ASSERT_GE(completedAt, 0.0f) << "the energy never ran out";
    // Running out of energy only after the move means the rig had already passed both tubes when
    // the multiplier is read.
    EXPECT_GT(completedAt - crossedAt, FollowTheObject::kFinishMoveSeconds) << "after the final move";
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.4f) << "two tubes passed";
    const sf::SceneObject* stars = hud.sceneObject().FindChild(names::hud::kStarsScreen);
    const sf::SceneObject* gameOver = hud.sceneObject().FindChild(names::hud::kGameOverScreen);
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(stars->activeSelf()) << "the stars screen shows";
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
