/*
 * Starts whole games from stub builds or stored scene files and checks which level scenes are
 * loaded, which roots wait in the loader's queue, which root is active and which level is saved.
 * The save is seeded before the menu loads, because the saved level picks the first batch. A test
 * then acts through the game controller, the HUD or the loader. Switches take effect within the
 * call, while loads and unloads need a few ticks, so expectations before and after a Tick differ
 * on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/game/GameNames.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "levels/LevelActivationUnit.h"
#include "levels/SceneLoadingController.h"
#include "platform/scene/Scene.h"
#include "platform/serialize/SceneFile.h"
#include "support/GameFixture.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

class SceneLoadingControllerTest : public GameTest {
protected:
    SceneLoadingController& loader() { return SceneLoadingController::Instance(); }

    // Build indexes of the loaded level scenes, in load order (the menu scene and run-time scenes
    // left out).
    std::vector<int> LoadedLevels() {
        // A reloaded level moves to the end of the scene list, so order matters in the expected
        // lists: reloading 3 out of 3, 4, 5 gives 4, 5, 3.
        std::vector<int> levels;
        for (int i = 0; i < engine().scenes().sceneCount(); ++i) {
            const int index = engine().scenes().GetSceneAt(i).buildIndex();
            if (index > 0)
                levels.push_back(index);
        }
        return levels;
    }
    std::vector<int> QueuedLevels() {
        std::vector<int> levels;
        for (const auto& root : loader().Levels) {
            // An empty reference becomes -1, so a queued root that has been destroyed shows up as
            // a list mismatch rather than a null access.
            levels.push_back(root ? root->scene().buildIndex() : -1);
        }
        return levels;
    }
    int ActiveLevelRoots() {
        int active = 0;
        for (int i = 0; i < engine().scenes().sceneCount(); ++i) {
            sf::Scene& scene = engine().scenes().GetSceneAt(i);
            for (sf::SceneObject* root : scene.rootObjects()) {
                // rfind with start position 0 can match only at the beginning, which makes this a
                // prefix test on the root's name.
                if (root->name().rfind("Level ", 0) == 0 && root->activeSelf())
                    ++active;
            }
        }
        return active;
    }
    sf::SceneObject& Screen(std::string_view name) {
        // The HUD screens are looked up in the persistent scene, so the menu must have loaded
        // before this is called.
        sf::SceneObject* object = engine().scenes().persistentScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // The default of -1 keeps a missing key apart from a stored level number.
    int SavedLevel() { return engine().settings().GetInt("CurrentLevel", -1); }
};

// One saved level and memory limit with the outcome expected after the menu has started. The limit
// counts the current level too: loaded begins with it, and queued is the rest of that list.
// limitMessage is true where the build runs out of levels before the limit is filled.
struct BatchCase {
    int savedLevel;
    int limit;
    std::vector<int> loaded;
    std::vector<int> queued;
    int lastLoaded;
    bool limitMessage;
};

// The stub build with every level read from the same stored scene file.
std::vector<sf::BuildEntry> FileBuild(int levelCount, const MenuEdits& edits) {
    // The stub build without levels supplies the menu at index 0, so the entries added below get
    // build indexes equal to their level numbers.
    std::vector<sf::BuildEntry> entries = MakeStubBuildList(0, edits);
    for (int level = 1; level <= levelCount; ++level) {
        entries.push_back(
            {"Level" + std::to_string(level),
             sf::MakeSceneFileSource(std::string(SAWFLY_SOURCE_DIR) + "/tests/levels/data/stub_level.json")});
    }
    return entries;
}

TEST_F(SceneLoadingControllerTest, FirstBatchOfASixSceneBuild) {
    // With level 4 saved and a limit of 3, the batch would be 4, 5 and 6, but the last index is 5,
    // so two levels load and the limit message is logged. Saved levels 0 and 9 name no level of
    // this build and fall back to level 1.
    const BatchCase cases[] = {
        {1, 3, {1, 2, 3}, {2, 3}, 3, false},
        {4, 3, {4, 5}, {5}, 5, true},
        {5, 3, {5}, {}, 5, true},
        {1, 1, {1}, {}, 1, false},
        {0, 3, {1, 2, 3}, {2, 3}, 3, false},
        {9, 3, {1, 2, 3}, {2, 3}, 3, false},
    };
    for (bool sceneFiles : {false, true}) {
        for (const BatchCase& c : cases) {
            SCOPED_TRACE("saved level " + std::to_string(c.savedLevel) + ", limit " +
                         std::to_string(c.limit) + (sceneFiles ? ", level scene files" : ", built levels"));
            // The old engine is destroyed before the next one is constructed; assigning directly
            // would have both alive for a moment.
            engine_.reset();
            engine_ = std::make_unique<sf::Engine>();
            // Messages of the previous case would otherwise satisfy or spoil the log checks of
            // this one.
            capture_.sink().Clear();
            SeedSave(0.0f, c.savedLevel);
            MenuEdits edits;
            edits.scenesLimitInMemeory = c.limit;
            if (sceneFiles) {
                engine().scenes().SetBuildList(FileBuild(5, edits));
                engine().scenes().LoadSceneAsync(0);
                Tick(3);
            } else {
                StartStubGame(5, edits);
            }
            EXPECT_EQ(capture_.sink().errorCount(), 0u);

            EXPECT_EQ(LoadedLevels(), c.loaded);
            EXPECT_EQ(QueuedLevels(), c.queued);
            EXPECT_EQ(loader().lastLoadedLevelId(), c.lastLoaded);
            EXPECT_EQ(log().Contains("Levels Limit Reached"), c.limitMessage);
            ASSERT_NE(loader().currentLevelRoot(), nullptr);
            EXPECT_EQ(loader().currentLevelRoot()->scene().buildIndex(), c.loaded.front());
            EXPECT_EQ(&engine().scenes().activeScene(), &loader().currentLevelRoot()->scene());
            EXPECT_EQ(ActiveLevelRoots(), 1);
            EXPECT_FALSE(Screen(names::hud::kLoadingScreen).activeSelf());
            EXPECT_EQ(SavedLevel(), c.loaded.front());
        }
    }
}

// Score, multiplier, phase and title screen are first moved away from their starting values, so
// the checks after the switch prove that each was really reset.
TEST_F(SceneLoadingControllerTest, SwitchingFromLevelOnePromotesTheQueueAndPreloadsOneMore) {
    SeedSave(0.0f, 1);
    StartStubGame(5);
    GameController& gc = GameController::Instance();
    gc.StartTheGame(hudManager::Instance());
    gc.UpdateScore(40.0f);
    gc.UpdateScoreMultiplier(0.6f);
    gc.GamePhase = GamePhase::END_GAME;
    gc.LevelComplete();
    Screen(names::hud::kTitleScreen).SetActive(false);
    sf::Scene* levelOne = engine().scenes().GetSceneByBuildIndex(1);

    // Level 2 is already loaded and waiting, so it becomes current, active and saved inside this
    // call, and the queue shrinks from 2, 3 to 3.
    gc.LoadNextLevel();
    EXPECT_EQ(loader().currentActiveLevel(), 2);
    EXPECT_EQ(SavedLevel(), 2);
    EXPECT_EQ(DataManager::Instance().data.CurrentLevel, 2);
    EXPECT_EQ(gc.GAME_SCORE, 0.0f);
    EXPECT_EQ(gc.SCORE_MULTIPLIER, 0.0f);
    EXPECT_EQ(gc.currentGameState, GameState::PAUSE);
    EXPECT_EQ(gc.GamePhase, GamePhase::MAIN_GAME);
    EXPECT_TRUE(Screen(names::hud::kTitleScreen).activeSelf());
    EXPECT_EQ(&engine().scenes().activeScene(), engine().scenes().GetSceneByBuildIndex(2));
    EXPECT_EQ(QueuedLevels(), (std::vector<int>{3}));
    // The scene of level 1 is still present right after the switch; it goes away during the ticks
    // below, in which level 4 also arrives to fill the limit again.
    EXPECT_TRUE(engine().scenes().GetSceneByBuildIndex(1) == levelOne);

    Tick(2);
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(QueuedLevels(), (std::vector<int>{3, 4}));
    EXPECT_EQ(loader().lastLoadedLevelId(), 4);
    EXPECT_EQ(ActiveLevelRoots(), 1);
    EXPECT_TRUE(loader().currentLevelRoot()->activeSelf());
}

// Level 5 is the last of the build, so nothing is queued behind it. A real switch would set the
// score to 0 and the state to PAUSE; keeping 12 and GAMEOVER shows that the call stopped at the
// panel.
TEST_F(SceneLoadingControllerTest, SwitchingWithAnEmptyQueueOnlyShowsTheLastLevelPanel) {
    SeedSave(30.0f, 5);
    StartStubGame(5);
    GameController& gc = GameController::Instance();
    gc.GAME_SCORE = 12.0f;
    gc.currentGameState = GameState::GAMEOVER;
    Screen(names::hud::kTitleScreen).SetActive(false);

    gc.LoadNextLevel();
    Tick(2);
    EXPECT_TRUE(Screen(names::hud::kLastLevelPanel).activeSelf());
    EXPECT_FALSE(Screen(names::hud::kTitleScreen).activeSelf());
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{5}));
    EXPECT_EQ(loader().currentActiveLevel(), 5);
    EXPECT_EQ(SavedLevel(), 5);
    EXPECT_EQ(gc.GAME_SCORE, 12.0f);
    EXPECT_EQ(gc.currentGameState, GameState::GAMEOVER);
}

// The build still has levels 2 to 5, but a limit of one preloads none of them. The empty queue,
// not the end of the build, decides that the last level panel appears.
TEST_F(SceneLoadingControllerTest, LimitOfOneLeavesTheQueueEmpty) {
    SeedSave(0.0f, 1);
    MenuEdits edits;
    edits.scenesLimitInMemeory = 1;
    StartStubGame(5, edits);
    GameController::Instance().LoadNextLevel();
    EXPECT_TRUE(Screen(names::hud::kLastLevelPanel).activeSelf());
    EXPECT_EQ(loader().currentActiveLevel(), 1);
}

TEST_F(SceneLoadingControllerTest, ReloadingLevelThreeRegistersAFreshCopyWithoutTheQueue) {
    SeedSave(0.0f, 3);
    StartStubGame(5);
    GameController& gc = GameController::Instance();
    gc.GAME_SCORE = 21.0f;
    gc.SCORE_MULTIPLIER = 0.4f;
    gc.currentGameState = GameState::GAMEOVER;
    // This reference turns false once its object is destroyed, which shows that the root found
    // later is a new copy and not the old one switched on again.
    sf::Ref<sf::SceneObject> oldRoot(loader().currentLevelRoot());

    gc.ResetThisLevel();
    EXPECT_EQ(gc.currentGameState, GameState::PAUSE);
    Tick(2);
    EXPECT_FALSE(oldRoot);
    ASSERT_NE(loader().currentLevelRoot(), nullptr);
    EXPECT_EQ(loader().currentLevelRoot()->scene().buildIndex(), 3);
    EXPECT_TRUE(loader().currentLevelRoot()->activeSelf());
    EXPECT_EQ(QueuedLevels(), (std::vector<int>{4, 5}));
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{4, 5, 3}));
    // A reload keeps score and multiplier, unlike a move to the next level, which clears both.
    EXPECT_EQ(gc.GAME_SCORE, 21.0f);
    EXPECT_EQ(gc.SCORE_MULTIPLIER, 0.4f);
    EXPECT_EQ(ActiveLevelRoots(), 1);
}

TEST_F(SceneLoadingControllerTest, ActionsWhileTheCurrentLevelIsStillLoadingAreIgnored) {
    SeedSave(0.0f, 1);
    StartStubGame(5);
    SceneLoadingController& l = loader();
    // The first call starts the reload; the second one and the next-level request arrive before
    // the fresh root has registered, so both are logged and dropped.
    l.ReloadCurrentLevel();
    l.ReloadCurrentLevel();
    l.LoadNextLevel(0);
    EXPECT_EQ(l.currentActiveLevel(), 1);
    EXPECT_TRUE(log().Contains("Level 1 is still loading; reload ignored"));
    EXPECT_TRUE(log().Contains("Level 1 is still loading; next level ignored"));
    Tick(2);
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(ActiveLevelRoots(), 1);

    // Once level 1 has registered again the same request works, so the refusal lasts only as long
    // as the load.
    l.LoadNextLevel(0);
    Tick(2);
    EXPECT_EQ(l.currentActiveLevel(), 2);
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ActiveLevelRoots(), 1);
}

// A six-scene build from saved level 1: settle, next, next before the preload registers, settle,
// next. Level 4 must be current with only 5 queued, each level loaded once.
class SceneLoadingControllerDoubleSwitchTest : public SceneLoadingControllerTest {
protected:
    // Needs a build of exactly five levels after the menu: with a sixth, the last switch would
    // have one more level to preload and the final lists would differ.
    void Run(std::vector<sf::BuildEntry> build) {
        SeedSave(0.0f, 1);
        engine().scenes().SetBuildList(std::move(build));
        engine().scenes().LoadSceneAsync(0);
        Tick(3);
        ASSERT_EQ(loader().currentActiveLevel(), 1);
        ASSERT_EQ(QueuedLevels(), (std::vector<int>{2, 3}));
        GameController& gc = GameController::Instance();
        gc.LoadNextLevel();  // 2 current, 3 queued, 4 on its way
        gc.LoadNextLevel();  // 3 current, nothing queued yet: the next preload is 5, not 4 again
        Tick(3);
        EXPECT_EQ(QueuedLevels(), (std::vector<int>{4, 5}));
        // Level 5 is the end of the build, so this switch promotes 4 and preloads nothing.
        gc.LoadNextLevel();
        Tick(3);
        EXPECT_EQ(loader().currentActiveLevel(), 4);
        EXPECT_EQ(QueuedLevels(), (std::vector<int>{5}));
        EXPECT_EQ(LoadedLevels(), (std::vector<int>{4, 5}));
        EXPECT_EQ(ActiveLevelRoots(), 1);
        EXPECT_EQ(log().errorCount(), 0u);
    }
};

TEST_F(SceneLoadingControllerDoubleSwitchTest, StubBuildNeverLoadsALevelTwice) {
    Run(MakeStubBuildList(5));
}

TEST_F(SceneLoadingControllerDoubleSwitchTest, ShippedScenesNeverLoadALevelTwice) {
    std::vector<sf::BuildEntry> shipped = sf::LoadBuildList();
    ASSERT_GE(shipped.size(), 6u);
    // Cut to the menu and five levels, the same shape as the stub build, so that Run's expected
    // lists hold here too.
    shipped.resize(6);
    Run(std::move(shipped));
}

TEST_F(SceneLoadingControllerTest, ResetUnloadsQueuedAndInFlightLevelsBeforeTheNewBatch) {
    SeedSave(80.0f, 2);
    StartStubGame(5);
    GameController& gc = GameController::Instance();
    // No tick follows, so the load of level 5 is still under way when the reset comes.
    gc.LoadNextLevel();  // level 3 current, 4 queued, 5 on its way
    ASSERT_EQ(loader().currentActiveLevel(), 3);
    gc.GAME_SCORE = 9.0f;
    gc.TOTAL_SCORE = 80.0f;

    hudManager::Instance().ResetAndRestart();
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore", -1.0f), 0.0f);
    EXPECT_EQ(gc.TOTAL_SCORE, 0.0f) << "the deleted total does not come back with the next reward";
    Tick(3);
    // Level 3 was current before the reset and belongs to the new batch as well; its single entry
    // shows that the old copy was unloaded.
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(QueuedLevels(), (std::vector<int>{2, 3}));
    EXPECT_EQ(loader().currentLevelRoot()->scene().buildIndex(), 1);
    EXPECT_EQ(loader().lastLoadedLevelId(), 3);
    EXPECT_EQ(ActiveLevelRoots(), 1);
    EXPECT_EQ(gc.currentGameState, GameState::PAUSE);
}

TEST_F(SceneLoadingControllerTest, LoadPastTheBuildLoadsTheMenuWhoseSharedCopiesRemoveThemselves) {
    SeedSave(0.0f, 1);
    StartStubGame(2);
    GameController* gc = &GameController::Instance();
    // The build holds indexes 0 to 2, so 7 is past its end and the menu is loaded a second time,
    // beside the levels already there.
    loader().LoadLevel(7);
    Tick(3);
    // The shared instances of the first menu live on in the persistent scene; what the menu keeps
    // are the loader, the world borders and the physics layers. The second copy keeps no loader.
    std::vector<std::vector<std::string>> menus;
    for (int i = 0; i < engine().scenes().sceneCount(); ++i) {
        sf::Scene& scene = engine().scenes().GetSceneAt(i);
        if (scene.buildIndex() != 0)
            continue;
        menus.emplace_back();
        for (sf::SceneObject* root : scene.rootObjects())
            menus.back().push_back(root->name());
    }
    EXPECT_EQ(menus, (std::vector<std::vector<std::string>>{
                         {"LeftBorder", "RightBorder", "SceneLoadingController", "PhysicsLayers"},
                         {"LeftBorder", "RightBorder", "PhysicsLayers"}}));
    EXPECT_EQ(&GameController::Instance(), gc);
    EXPECT_EQ(engine().scenes().FindActiveComponents<SceneLoadingController>().size(), 1u);
    EXPECT_EQ(engine().scenes().FindActiveComponents<GameController>().size(), 1u);
    EXPECT_EQ(LoadedLevels(), (std::vector<int>{1, 2}));
}

TEST_F(SceneLoadingControllerTest, SceneWithoutALevelRootIsReportedByName) {
    // The menu and one stub level take indexes 0 and 1, which puts the broken scene at 2, the
    // level saved below, so it is the first to load.
    std::vector<sf::BuildEntry> entries = MakeStubBuildList(1);
    entries.push_back({"Broken", sf::MakeBuilderSource([](sf::Scene& scene) {
                           scene.CreateObject("Unit").AddComponent<LevelActivationUnit>();
                       })});
    engine().scenes().SetBuildList(entries);
    SeedSave(0.0f, 2);
    engine().scenes().LoadSceneAsync(0);
    Tick(3);
    EXPECT_TRUE(log().Contains("LevelActivationUnit on 'Unit' in scene 'Broken': Level is not set"));
}

}  // namespace
}  // namespace sawfly::test
