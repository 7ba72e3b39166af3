// Cutting an icosphere through its centre with a tilted plane, solid with caps: the shipped slicer
// against the plain reference with linear searches. Prints the time per cut, the allocations per
// cut, the speed-up over the reference and the growth from ~10k to ~100k triangles.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "../tests/cutting/ReferenceSlicer.h"
#include "../tests/cutting/TestMeshes.h"
#include "cutting/SlicesMetadata.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Out of line, so the compiler never pairs an inlined new expression with free().
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using sawfly::Plane;

// 20 x frequency^2 triangles: 980, 9680, 100820.
constexpr int kSmall = 7;
constexpr int kMedium = 22;
constexpr int kLarge = 71;

const sf::Mesh& Sphere(int frequency) {
    static std::map<int, std::shared_ptr<sf::Mesh>> spheres;
    auto& mesh = spheres[frequency];
    if (!mesh)
        mesh = sawfly::testmeshes::Icosphere(frequency);
    return *mesh;
}

const Plane kTilted = Plane::FromNormalAndPoint({0.3f, 1.0f, -0.2f}, {0.0f, 0.0f, 0.0f});

void Shipped(benchmark::State& state) {
    const sf::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        sawfly::SlicesMetadata worker(kTilted, mesh, true, false, false, false);
        allocated += allocations.load() - before;
        benchmark::DoNotOptimize(&worker);
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
    state.counters["allocs/cut"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void Reference(benchmark::State& state) {
    const sf::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sawfly::reference::ReferenceSlicer worker(kTilted, mesh, true, false, false, false);
        benchmark::DoNotOptimize(&worker);
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
}

BENCHMARK(Shipped)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
// The reference is quadratic: at ~100k triangles one cut takes minutes, so it stops at ~10k.
BENCHMARK(Reference)->Arg(kSmall)->Arg(kMedium)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Keeps the time per cut of every run, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // One figure per benchmark: the median with --benchmark_repetitions (reported after the
            // single runs, so it wins), else the run itself.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            // "Reference/22/min_time:0.500_median" -> "Reference/22"
            std::string name = run.benchmark_name();
            for (const char* suffix : {"_median", "/min_time"}) {
                if (const auto at = name.find(suffix); at != std::string::npos)
                    name.resize(at);
            }
            // Every benchmark here reports in microseconds.
            seconds[name] = run.GetAdjustedRealTime() * 1e-6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

std::string Name(const char* function, int frequency) {
    return std::string(function) + "/" + std::to_string(frequency);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    const auto medium = s.find(Name("Shipped", kMedium));
    const auto large = s.find(Name("Shipped", kLarge));
    const auto reference = s.find(Name("Reference", kMedium));
    if (medium != s.end() && reference != s.end()) {
        std::printf(
            "~10k triangles: shipped %.1f us, reference %.1f us, speed-up %.0fx (goal >= 100x, < 1000 us)\n",
            medium->second * 1e6, reference->second * 1e6, reference->second / medium->second);
    }
    if (medium != s.end() && large != s.end()) {
        std::printf("~10k -> ~100k triangles: shipped %.1f us -> %.1f us, %.1f-fold (goal <= 12)\n",
                    medium->second * 1e6, large->second * 1e6, large->second / medium->second);
    }
    benchmark::Shutdown();
    return 0;
}
