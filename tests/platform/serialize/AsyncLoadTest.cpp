#include <chrono>

#include "SerializeTestSupport.h"
#include "TestComponents.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// `count` objects in chains of ten, each with a Decoy, every tenth with a Recorder and a reference.
std::string BigScene(int count) {
    Json objects = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json object = {{"id", i}, {"name", "Object " + std::to_string(i)}};
        if (i % 10 != 1)
            object["parent"] = i - 1;
        object["transform"] = {{"position", {i * 0.5f, 0.25f, -1.0f}}, {"euler", {0, i % 360, 0}}};
        Json components = Json::array({{{"type", "Decoy"}, {"fields", {{"weight", i * 0.1f}}}}});
        if (i % 10 == 1) {
            components.push_back({{"type", "Recorder"}});
            components.push_back({{"type", "EveryKind"}, {"fields", {{"other", i}, {"label", "chain"}}}});
        }
        object["components"] = std::move(components);
        objects.push_back(std::move(object));
    }
    return Json({{"format", "sawfly-scene"}, {"version", 1}, {"objects", std::move(objects)}}).dump();
}

class AsyncLoadTest : public EngineTest {};

TEST_F(AsyncLoadTest, FiveThousandObjectsLoadWhileTicksKeepRunning) {
    TempFolder folder("async");
    const std::string path = folder.Write("big.json", BigScene(5000));
    engine().scenes().SetBuildList({{"big", MakeSceneFileSource(path)}});
    engine().scenes().SetDeterministicLoads(false);
    Recorder::Reset();
    Make("Clock").AddComponent<Recorder>();

    auto operation = engine().scenes().LoadSceneAsync(0);
    int ticks = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!operation->isDone() && std::chrono::steady_clock::now() < giveUp) {
        Tick();
        ++ticks;
    }
    ASSERT_TRUE(operation->isDone());
    ASSERT_FALSE(operation->failed()) << operation->error();
    EXPECT_GE(ticks, 1);
    // The clock ran a frame hook on every tick of the wait; the scene's recorders joined in the last.
    EXPECT_EQ(Recorder::frames, ticks + 500);
    Scene* scene = operation->scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 500u);
    // Every creation hook of the scene ran before any start hook of it.
    EXPECT_EQ(Recorder::events, "cs" + std::string(500, 'c') + std::string(500, 's'));
    SceneObject& last = scene->root(499);
    EXPECT_EQ(last.GetComponent<EveryKind>()->other.Get(), &last);
}

}  // namespace
}  // namespace sf::test
