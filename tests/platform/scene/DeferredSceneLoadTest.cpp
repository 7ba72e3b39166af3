#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Loads without a worker thread, as the browser build makes them: the scene is read on the main
// thread at the tick boundary that instantiates it, and a load dropped before it is never read.
class DeferredSceneLoad : public EngineTest {
protected:
    DeferredSceneLoad() {
        std::vector<BuildEntry> build;
        build.push_back({"Menu", [this]() -> std::unique_ptr<PreparedScene> {
                             ++reads;
                             readOn = std::this_thread::get_id();
                             return MakeBuilderSource([](Scene& scene) { scene.CreateObject("menu"); })();
                         }});
        scenes().SetBuildList(std::move(build));
        scenes().SetLoadsOnWorker(false);
    }
    SceneManager& scenes() { return engine().scenes(); }

    int reads = 0;
    std::thread::id readOn;
};

TEST_F(DeferredSceneLoad, ReadsOnTheMainThreadAtTheNextTickEvenWhenLoadsMayLag) {
    for (bool deterministic : {false, true}) {
        SCOPED_TRACE(deterministic ? "deterministic loads" : "loads that may lag");
        reads = 0;
        scenes().SetDeterministicLoads(deterministic);
        auto load = scenes().LoadSceneAsync(0);
        EXPECT_EQ(reads, 0) << "nothing is read at the request";
        Tick();
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(readOn, std::this_thread::get_id());
        ASSERT_TRUE(load->isDone());
        ASSERT_NE(load->scene(), nullptr);
        EXPECT_NE(load->scene()->Find("menu"), nullptr);
    }
}

TEST_F(DeferredSceneLoad, ALoadDroppedBeforeItsTickIsNeverRead) {
    auto load = scenes().LoadSceneAsync(0);
    scenes().UnloadAll();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(scenes().GetSceneByBuildIndex(0), nullptr);
}

}  // namespace
}  // namespace sf::test
