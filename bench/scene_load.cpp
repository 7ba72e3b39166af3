// Parse + instantiate of a 5,000-object scene file (goal: under 50 ms for both together).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/Json.h"
#include "platform/serialize/SceneDocument.h"

namespace {

// Chains of ten objects, each with a transform and a mesh holder, as level files have them.
std::string SceneText(int count) {
    sf::Json objects = sf::Json::array();
    for (int i = 1; i <= count; ++i) {
        sf::Json object = {{"id", i},
                           {"name", "Tile " + std::to_string(i)},
                           {"active", true},
                           {"tag", "Untagged"},
                           {"layer", 0}};
        // Ids 1, 11, 21 and so on stay roots, while 12 hangs under 11 and 20 under 19. 5,000
        // objects thus make 500 chains, and a parent is always written before its child.
        if (i % 10 != 1)
            object["parent"] = i - 1;
        object["transform"] = {{"position", {i * 0.5f, 0.25f, -1.0f}},
                               {"euler", {0.0f, float(i % 360), 0.0f}},
                               {"scale", {1.0f, 1.0f, 1.0f}}};
        // Odd ids get the box and even ids the icosphere, so the whole file names just two meshes.
        object["components"] = sf::Json::array(
            {{{"type", "MeshFilter"}, {"fields", {{"mesh", i % 2 ? "box" : "icosphere:1"}}}}});
        objects.push_back(std::move(object));
    }
    // The indentation is part of the text to be parsed, and of the byte count ParseOnly reports.
    return sf::Json({{"format", "sawfly-scene"}, {"version", 1}, {"objects", std::move(objects)}}).dump(2);
}

// The text is built once outside the loop. The document dies at the end of each iteration, so
// freeing it is timed along with the parse.
void ParseOnly(benchmark::State& state) {
    const std::string text = SceneText(5000);
    for (auto _ : state) {
        auto document = sf::SceneDocument::Parse(text, "bench.json", sf::SceneFileKind::Scene);
        benchmark::DoNotOptimize(document.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

// Times parsing, creating the scene and instantiating into it.
void ParseAndInstantiate(benchmark::State& state) {
    const std::string text = SceneText(5000);
    sf::Engine engine;
    sf::SceneManager& scenes = engine.scenes();
    for (auto _ : state) {
        auto document = sf::SceneDocument::Parse(text, "bench.json", sf::SceneFileKind::Scene);
        sf::Scene& scene = scenes.CreateScene("bench");
        // The batch closes before the timer pauses, so any work held back until EndBatch is
        // counted.
        scenes.lifecycle().BeginBatch();
        document->Instantiate(scene);
        scenes.lifecycle().EndBatch();
        // Unloading is kept out of the figure, but has to happen: otherwise each iteration would
        // leave another 5,000 objects in the engine. The two frames give the asynchronous unload
        // time to run.
        state.PauseTiming();
        scenes.UnloadSceneAsync(scene);
        engine.TickFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(ParseAndInstantiate)->Unit(benchmark::kMillisecond);

// The main thread's share of an asynchronous load: the file was parsed and checked on a worker.
void InstantiateOnly(benchmark::State& state) {
    const std::string text = SceneText(5000);
    // Parsed once, then instantiated again in every iteration, so Instantiate must leave the
    // document reusable.
    auto document = sf::SceneDocument::Parse(text, "bench.json", sf::SceneFileKind::Scene);
    sf::Engine engine;
    sf::SceneManager& scenes = engine.scenes();
    for (auto _ : state) {
        sf::Scene& scene = scenes.CreateScene("bench");
        scenes.lifecycle().BeginBatch();
        document->Instantiate(scene);
        scenes.lifecycle().EndBatch();
        // As in ParseAndInstantiate, the scene is unloaded off the clock so the next iteration
        // does not start with it.
        state.PauseTiming();
        scenes.UnloadSceneAsync(scene);
        engine.TickFrames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
