/*
 * Checks the life cycle of the game's singleton components. Instance() returns the registered
 * component, adopts one from a loading scene, or creates an object named after the class; later
 * copies give way to the first. Much depends on when hooks run, so the tests set values on
 * inactive objects before creation, and tell immediate effects from those that wait for the end of
 * the frame.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/ExecutionOrder.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "levels/SceneLoadingController.h"
#include "platform/scene/Scene.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

// Asks for the GlobalVariables instance from its own creation hook, which runs before any other
// creation hook of its scene.
class EarlyAsker : public sf::Component {
    SF_COMPONENT(EarlyAsker, sf::Component)
    static inline GlobalVariables* answer = nullptr;
    // Starts as true, so that reading false later proves the hook ran and found an instance not
    // yet created.
    static inline bool answerWasCreated = true;
    void OnCreate() override {
        answer = &GlobalVariables::Instance();
        answerWasCreated = answer->created();
    }
};

SF_REGISTER(EarlyAsker, type) {
    // Lower orders run first, so this hook comes before the one of GlobalVariables.
    type.Order(-1000);
}

using SingletonTest = GameTest;

TEST_F(SingletonTest, InstanceWithoutComponentCreatesObjectNamedAfterClassWithInitialValues) {
    GlobalVariables& globals = GlobalVariables::Instance();
    EXPECT_EQ(globals.sceneObject().name(), "GlobalVariables");
    EXPECT_EQ(&globals.sceneObject().scene(), &engine().scenes().persistentScene());
    EXPECT_TRUE(globals.created());
    EXPECT_EQ(globals.TargetFrameRate, 60);
    EXPECT_EQ(globals.PlayerStartLives, 6);
    EXPECT_EQ(globals.MAXMIMUM_ENERGY, 1.0f);
    EXPECT_EQ(globals.EnergyDepleteRate, 0.0005f);
    EXPECT_EQ(globals.EndgameEnergyDepleteRate, 0.001f);
    EXPECT_EQ(globals.EnergyReplenishRate, 0.05f);
    EXPECT_EQ(globals.ScoreBonusMultiplierPerTube, 0.2f);
    EXPECT_TRUE(globals.LevelDescriptions.empty());
    // The creation hook has already passed TargetFrameRate on to the engine.
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
    EXPECT_EQ(&GlobalVariables::Instance(), &globals);
}

TEST_F(SingletonTest, InstanceBeforeCreationHookRegistersTheSceneComponentWhichKeepsItsObject) {
    // Static values outlast a test, so an earlier answer is cleared here.
    EarlyAsker::answer = nullptr;
    GlobalVariables* inScene = nullptr;
    // The builder runs during the load and writes to inScene by reference, so the local has to
    // stay alive through the ticks below.
    engine().scenes().SetBuildList({{"Menu", sf::MakeBuilderSource([&](sf::Scene& scene) {
                                         inScene =
                                             &scene.CreateObject("Tuning").AddComponent<GlobalVariables>();
                                         inScene->TargetFrameRate = 30;
                                         // Added after Tuning, yet its creation hook still runs
                                         // first because of its order.
                                         scene.CreateObject("Asker").AddComponent<EarlyAsker>();
                                     })}});
    engine().scenes().LoadSceneAsync(0);
    Tick(2);
    ASSERT_NE(inScene, nullptr);
    EXPECT_EQ(EarlyAsker::answer, inScene);
    EXPECT_FALSE(EarlyAsker::answerWasCreated);
    // A Ref turns false once its target is destroyed, so this shows that the component survived
    // the load.
    sf::Ref<GlobalVariables> kept(inScene);
    ASSERT_TRUE(kept);
    EXPECT_EQ(&kept->sceneObject().scene(), &engine().scenes().persistentScene());
    EXPECT_EQ(&GlobalVariables::Instance(), inScene);
    EXPECT_EQ(engine().time().targetFrameRate(), 30);
}

TEST_F(SingletonTest, DuplicateDestroysItsObjectAtEndOfFrameAndStillRunsItsOwnCreationWork) {
    GlobalVariables& first = GlobalVariables::Instance();
    sf::SceneObject& copyObject = Make("SecondGlobals");
    // Kept inactive so that the frame rate is set before the creation hook reads it.
    copyObject.SetActive(false);
    GlobalVariables& copy = copyObject.AddComponent<GlobalVariables>();
    copy.TargetFrameRate = 30;
    copyObject.SetActive(true);
    sf::Ref<sf::SceneObject> copyRef(copyObject);
    // Destruction is deferred: the copy is still alive here and gone only after the tick below.
    EXPECT_TRUE(copyRef);
    // The copy's creation work took effect even though the first instance stays registered.
    EXPECT_EQ(engine().time().targetFrameRate(), 30);
    EXPECT_EQ(&GlobalVariables::Instance(), &first);
    EXPECT_NE(&copyObject.scene(), &engine().scenes().persistentScene());
    Tick();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(&GlobalVariables::Instance(), &first);
}

TEST_F(SingletonTest, DuplicateNeverRunsItsStartHook) {
    GameController& first = GameController::Instance();
    Tick();
    // The start hook would copy these 40 points into TOTAL_SCORE, so a 0 there shows that it did
    // not run.
    DataManager::Instance().data.TotalScore = 40.0f;
    GameController& copy = Make("SecondController").AddComponent<GameController>();
    // Runs the pending start hooks without finishing the frame. A full tick would destroy the copy
    // and leave the reference below dangling.
    engine().scenes().lifecycle().RunStarts();
    EXPECT_FALSE(copy.started());
    EXPECT_EQ(copy.TOTAL_SCORE, 0.0f);
    EXPECT_EQ(&GameController::Instance(), &first);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
    GameController& first = GameController::Instance();
    first.GAME_SCORE = 12.0f;
    sf::SceneObject::Destroy(first.sceneObject());
    // Destroy takes effect during the tick; afterwards Instance() builds a fresh controller,
    // without the 12 points.
    Tick();
    GameController& second = GameController::Instance();
    EXPECT_EQ(second.GAME_SCORE, 0.0f);
    EXPECT_EQ(second.sceneObject().name(), "GameController");
}

TEST_F(SingletonTest, DataManagerIsCreatedBeforeTheLoaderWhateverTheObjectOrder) {
    EXPECT_LT(DataManager::StaticType().executionOrder, SceneLoadingController::StaticType().executionOrder);
    // Level 2 differs from the first-run level 1, so the result below shows that the save was read
    // before the loader needed it.
    SeedSave(0.0f, 2);
    // The menu file lists the loader first, so its creation hook would come first by file order.
    MenuEdits edits;
    // Reverses the object order, so that only the execution order can put DataManager first.
    edits.loaderFirst = true;
    StartStubGame(3, edits);
    EXPECT_EQ(SceneLoadingController::Instance().currentActiveLevel(), 2);
}

}  // namespace
}  // namespace sawfly::test
