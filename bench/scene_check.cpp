// The scene check (`sawfly --check-scene`) on hostile shapes: many flat roots, whose teardown must
// stay linear (goal: 1,000,000 roots in under 5 s), and a parent chain far deeper than the depth
// limit, which must be refused at once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/SceneFileCheck.h"
#include "platform/serialize/SceneFile.h"

namespace {

// Wraps the comma-separated objects in a scene header and returns the path of the file, which the
// caller removes. The process id in the name keeps concurrent runs apart.
std::string FileWith(const std::string& name, const std::string& objects) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sawfly-bench-" + std::to_string(::getpid()) + "-" + name);
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is used.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << R"({"format": "sawfly-scene", "version": 1, "objects": [)" << objects << "]}";
    return path.string();
}

// No object names a parent, so each one is a root. A count of 2 gives {"id":1},{"id":2}.
void CheckFlatRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string objects;
    for (int id = 1; id <= count; ++id)
        objects += (id > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(id) + "}";
    const std::string file = FileWith("roots.json", objects);
    for (auto _ : state) {
        const std::vector<std::string> errors = sf::CheckSceneFile(file);
        if (!errors.empty())
            state.SkipWithError(errors.front().c_str());
    }
    std::filesystem::remove(file);
    // Gives the complexity fit its N.
    state.SetComplexityN(count);
}
// The sizes between the ends are powers of 4, so the runs use 62500, 65536, 262144 and 1000000
// roots.
BENCHMARK(CheckFlatRoots)
    ->RangeMultiplier(4)
    ->Range(62500, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Each object names the one before it as parent, making a single chain from root 1.
void CheckDeepChain(benchmark::State& state) {
    std::string objects = "{\"id\":1}";
    for (int id = 2; id <= 60000; ++id)
        objects += ",{\"id\":" + std::to_string(id) + ",\"parent\":" + std::to_string(id - 1) + "}";
    const std::string file = FileWith("chain.json", objects);
    for (auto _ : state) {
        const std::vector<std::string> errors = sf::CheckSceneFile(file);
        // The reverse of the flat case: here an empty error list is the failure.
        if (errors.empty())
            state.SkipWithError("a 60,000-deep chain was accepted");
    }
    std::filesystem::remove(file);
}
BENCHMARK(CheckDeepChain)->Unit(benchmark::kMillisecond);

}  // namespace
