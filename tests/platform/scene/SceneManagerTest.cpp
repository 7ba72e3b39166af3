/*
 * Drives the scene manager through loading, unloading, replacing and searching scenes that small
 * functions build in memory. A request returns an operation at once; the work completes at a later
 * tick, after which the operation tells whether it failed and which scene it made. The fixture
 * supplies the build list and a journal that the recorder components write to, so tests can
 * compare the exact order of hooks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "LifecycleRecorder.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Requests a load of build index 0 from its first frame hook.
class SceneLoader : public Component {
    SF_COMPONENT(SceneLoader, Component)
    std::shared_ptr<SceneOperation>* out = nullptr;
    // Runs on each frame, so the check on *out keeps it to a single request. The test must set out
    // before the first tick, since it is dereferenced without a null check.
    void OnFrame() override {
        if (!*out)
            *out = engine().scenes().LoadSceneAsync(0);
    }
};

SF_REGISTER(SceneLoader, type) {}

class SceneManagerTest : public EngineTest {
protected:
    // The order of push_back gives the build indexes the tests use: 0 Menu, 1 Level, 2 Broken, 3
    // Unreadable.
    SceneManagerTest() {
        LifecycleRecorder::journal = &journal;
        std::vector<BuildEntry> build;
        build.push_back({"Menu", MakeBuilderSource([](Scene& scene) { AddRecorded(scene, "menu"); })});
        build.push_back(
            {"Level", MakeBuilderSource([](Scene& scene) {
                 SceneObject& root = AddRecorded(scene, "level");
                 LifecycleRecorder::nextLabel = "level-child";
                 SceneObject::Create("child", &root).AddComponent<LifecycleRecorder>().recordFrames = false;
                 // A builder's parentless objects belong to the scene it builds.
                 SceneObject::Create("loose");
             })});
        build.push_back({"Broken", MakeBuilderSource([](Scene& scene) {
                             // A recorder is added before the throw, so a failed load that still
                             // ran creation hooks would show up in the journal.
                             AddRecorded(scene, "broken");
                             throw std::runtime_error("missing field 'speed'");
                         })});
        build.push_back({"Unreadable", []() -> std::unique_ptr<PreparedScene> {
                             throw std::runtime_error("file not found");
                         }});
        scenes().SetBuildList(std::move(build));
    }
    ~SceneManagerTest() override { LifecycleRecorder::journal = nullptr; }

    // Sets the label before AddComponent, so the component already has it when its create hook is
    // journaled. Frames are not recorded, which keeps the expected journals independent of the
    // number of ticks.
    static SceneObject& AddRecorded(Scene& scene, const std::string& label) {
        SceneObject& object = scene.CreateObject(label);
        LifecycleRecorder::nextLabel = label;
        object.AddComponent<LifecycleRecorder>().recordFrames = false;
        return object;
    }
    SceneManager& scenes() { return engine().scenes(); }

    std::vector<std::string> journal;
};

TEST_F(SceneManagerTest, LoadTakesATickAndIsDoneAfterCreationHooks) {
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 4);
    auto load = scenes().LoadSceneAsync(1);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(journal.empty());

    Tick();
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    // Creation goes object by object, parent before child, with create and enable in pairs; the
    // start hooks follow after all of them.
    EXPECT_EQ(journal, (std::vector<std::string>{"level.create", "level.enable", "level-child.create",
                                                 "level-child.enable", "level.start", "level-child.start"}));
    Scene* scene = load->scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Level");
    EXPECT_EQ(scene->buildIndex(), 1);
    EXPECT_EQ(scenes().GetSceneByBuildIndex(1), scene);
    ASSERT_NE(scene->Find("child"), nullptr);
    EXPECT_EQ(&scene->Find("child")->scene(), scene);
    ASSERT_NE(scene->Find("loose"), nullptr);
    EXPECT_EQ(scenes().activeScene().Find("loose"), nullptr);
}

TEST_F(SceneManagerTest, LoadRequestedInsideATickCompletesAtTheNextOne) {
    Tick();
    std::shared_ptr<SceneOperation> load;
    SceneObject::Create("loader").AddComponent<SceneLoader>().out = &load;
    Tick();  // start, then the frame hook requests the load
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone());
    Tick();
    EXPECT_TRUE(load->isDone());
}

TEST_F(SceneManagerTest, UnloadWaitsForTheTickBoundaryAndForgetsTheScene) {
    auto load = scenes().LoadSceneAsync(0);
    Tick();
    Scene* menu = load->scene();
    ASSERT_NE(menu, nullptr);
    Ref<SceneObject> object(menu->Find("menu"));
    journal.clear();

    auto unload = scenes().UnloadSceneAsync(*menu);
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(object);
    Tick();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(unload->failed());
    EXPECT_FALSE(object);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.disable", "menu.destroy"}));
    // The finished operation outlives its scene and answers null from then on, rather than keeping
    // a pointer to it.
    EXPECT_EQ(load->scene(), nullptr);
    EXPECT_EQ(scenes().GetSceneByBuildIndex(0), nullptr);

    // The same scene twice: the second finds it gone, even if a new scene took its address.
    auto again = scenes().UnloadSceneAsync(*scenes().GetSceneByName("Untitled"));
    auto twice = scenes().UnloadSceneAsync(*scenes().GetSceneByName("Untitled"));
    scenes().LoadSceneAsync(0);
    Tick();
    EXPECT_FALSE(again->failed());
    EXPECT_TRUE(twice->failed());
    EXPECT_NE(scenes().GetSceneByBuildIndex(0), nullptr);
}

TEST_F(SceneManagerTest, ActiveSceneReceivesRuntimeRootsAndSingleLoadReplacesScenes) {
    Scene& first = scenes().activeScene();
    auto load = scenes().LoadSceneAsync(0);
    Tick();
    EXPECT_EQ(&scenes().activeScene(), &first);
    scenes().SetActiveScene(*load->scene());
    EXPECT_EQ(&SceneObject::Create("spawned").scene(), load->scene());

    SceneObject& keeper = SceneObject::Create("keeper");
    // The keeper was created in the Menu scene, which is active now. Moved to the persistent
    // scene, it survives the Single load below, which removes both Menu and the first scene. The
    // count of 1 afterwards shows that the persistent scene is not counted.
    scenes().MakePersistent(keeper);
    EXPECT_EQ(&keeper.scene(), &scenes().persistentScene());
    Ref<SceneObject> keeperRef(keeper);

    auto single = scenes().LoadSceneAsync(1, LoadSceneMode::Single);
    Tick();
    ASSERT_TRUE(single->isDone());
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(&scenes().activeScene(), single->scene());
    EXPECT_EQ(load->scene(), nullptr);
    EXPECT_TRUE(keeperRef);
}

struct FailedLoad {
    const char* name;
    int buildIndex;
    const char* message;
};

class SceneLoadFailure : public SceneManagerTest, public ::testing::WithParamInterface<FailedLoad> {};

// An unknown index does not throw at the call: like the two throwing entries, it yields an
// operation that fails at the tick, with the message both in its error and in the log.
TEST_P(SceneLoadFailure, IsReportedAndLeavesNothingBehind) {
    const int before = scenes().sceneCount();
    auto load = scenes().LoadSceneAsync(GetParam().buildIndex);
    Tick();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->scene(), nullptr);
    EXPECT_NE(load->error().find(GetParam().message), std::string::npos) << load->error();
    EXPECT_TRUE(log().Contains(GetParam().message));
    EXPECT_EQ(scenes().sceneCount(), before);
    EXPECT_TRUE(journal.empty());
}

// The name field becomes the last part of the test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoadFailure,
                         ::testing::Values(FailedLoad{"NotInBuildList", 9, "not in the build list"},
                                           FailedLoad{"BuilderThrows", 2, "missing field 'speed'"},
                                           FailedLoad{"SourceThrows", 3, "file not found"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, LoadsCompleteInRequestOrder) {
    auto level = scenes().LoadSceneAsync(1);
    auto menu = scenes().LoadSceneAsync(0);
    Tick();
    ASSERT_TRUE(level->isDone() && menu->isDone());
    // Index 0 is the scene that was there before the loads; new ones are appended in the order
    // requested.
    EXPECT_EQ(&scenes().GetSceneAt(1), level->scene());
    EXPECT_EQ(&scenes().GetSceneAt(2), menu->scene());
    // Creation hooks of both loads run before the start hooks of either.
    EXPECT_EQ(journal, (std::vector<std::string>{"level.create", "level.enable", "level-child.create",
                                                 "level-child.enable", "menu.create", "menu.enable",
                                                 "level.start", "level-child.start", "menu.start"}));
}

TEST_F(SceneManagerTest, FindActiveComponentSearchesActiveObjectsOfAllScenes) {
    auto load = scenes().LoadSceneAsync(1);
    Tick();
    EXPECT_EQ(scenes().FindActiveComponent<LifecycleRecorder>()->label, "level");
    // Hides level-child as well, since a child of an inactive object is not active in the
    // hierarchy.
    load->scene()->Find("level")->SetActive(false);
    EXPECT_EQ(scenes().FindActiveComponent<LifecycleRecorder>(), nullptr);
    LifecycleRecorder::nextLabel = "kept";
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<LifecycleRecorder>();
    scenes().MakePersistent(kept);
    EXPECT_EQ(scenes().FindActiveComponent<LifecycleRecorder>()->label, "kept");
    // The object loose is still active in the level and its Transform is a Component too, so this
    // also shows the persistent object being found ahead of those in the loaded scene.
    EXPECT_EQ(scenes().FindActiveComponent<Component>()->sceneObject().name(), "kept");
}

TEST_F(SceneManagerTest, WorkerLoadsFinishWhenReady) {
    // With deterministic loads the next tick completes the request, as the other tests expect.
    // Here the loop allows up to 2000 ticks with a pause of at least 1 ms each, so two seconds or
    // more, before the test fails.
    scenes().SetDeterministicLoads(false);
    auto load = scenes().LoadSceneAsync(0);
    // The worker may not have run yet; a tick never waits for it.
    for (int i = 0; i < 2000 && !load->isDone(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(load->scene(), nullptr);
}

}  // namespace
}  // namespace sf::test
