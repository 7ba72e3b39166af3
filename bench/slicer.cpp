// Cutting an icosphere through its centre with a tilted plane, solid with caps: the shipped slicer
// (on a kept workspace, on a fresh one, and on a kept one with the heap stirred between cuts)
// against a lean slicer that does the least a cut needs, and against the plain reference with
// linear searches. Prints the time per cut, the allocations per cut, the ratio to the lean slicer,
// the speed-up over the reference and the growth from ~10k to ~100k triangles. ShippedAgainstLean
// cuts with both in turn, one cut each per iteration, and reports the median of the pairs' ratios:
// a figure that holds while the machine's speed drifts, which the ratio of two benchmarks run at
// different moments does not.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "../tests/cutting/ReferenceSlicer.h"
#include "../tests/cutting/TestMeshes.h"
#include "LeanSlicer.h"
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

// Allocates and frees a few megabytes in blocks of mixed size, as a frame of game code might: with
// lists freed after a cut, glibc can give their pages back and the next cut faults them in again.
void StirHeap() {
    std::vector<void*> blocks;
    blocks.reserve(512);
    for (size_t i = 0; i < 512; ++i)
        blocks.push_back(std::malloc(64 + (i * 7919) % 16384));
    for (void* block : blocks)
        std::free(block);
    void* large = std::malloc(8 << 20);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

enum class Heap { Kept, Fresh, Stirred };

void Cut(benchmark::State& state, Heap heap) {
    const sf::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
    sawfly::SliceWorkspace kept;
    long allocated = 0;
    for (auto _ : state) {
        if (heap == Heap::Stirred) {
            state.PauseTiming();
            StirHeap();
            state.ResumeTiming();
        }
        const long before = allocations.load();
        if (heap == Heap::Fresh) {
            sawfly::SlicesMetadata worker(kTilted, mesh, true, false, false, false);
            benchmark::DoNotOptimize(&worker);
        } else {
            sawfly::SlicesMetadata worker(kTilted, mesh, true, false, false, false, kept);
            benchmark::DoNotOptimize(&worker);
        }
        allocated += allocations.load() - before;
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
    state.counters["allocs/cut"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void Shipped(benchmark::State& state) {
    Cut(state, Heap::Kept);
}
void ShippedFresh(benchmark::State& state) {
    Cut(state, Heap::Fresh);
}
void ShippedStirred(benchmark::State& state) {
    Cut(state, Heap::Stirred);
}

void LeanCut(benchmark::State& state, bool withAttributes) {
    const sf::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
    sawfly::bench::LeanSlicer slicer(withAttributes);
    for (auto _ : state) {
        slicer.Cut(mesh.vertices(), mesh.normals(), mesh.uv(), mesh.triangles(), kTilted.normal,
                   kTilted.distance);
        benchmark::DoNotOptimize(slicer.positive().triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
}

// The yardstick: halves with normals and texture coordinates, as the shipped slicer gives them.
void Lean(benchmark::State& state) {
    LeanCut(state, true);
}
// Positions alone: the floor of any cut.
void LeanPositions(benchmark::State& state) {
    LeanCut(state, false);
}

// One shipped cut (kept workspace) and one lean cut (with attributes) per iteration, each timed.
void ShippedAgainstLean(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const sf::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
    sawfly::SliceWorkspace kept;
    sawfly::bench::LeanSlicer lean(true);
    std::vector<double> ratios;
    ratios.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            sawfly::SlicesMetadata worker(kTilted, mesh, true, false, false, false, kept);
            benchmark::DoNotOptimize(&worker);
        }
        const Clock::time_point between = Clock::now();
        lean.Cut(mesh.vertices(), mesh.normals(), mesh.uv(), mesh.triangles(), kTilted.normal,
                 kTilted.distance);
        benchmark::DoNotOptimize(lean.positive().triangles.data());
        const Clock::time_point end = Clock::now();
        ratios.push_back(std::chrono::duration<double>(between - start).count() /
                         std::chrono::duration<double>(end - between).count());
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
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
BENCHMARK(Lean)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(LeanPositions)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShippedFresh)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShippedStirred)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShippedAgainstLean)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
// The reference is quadratic: at ~100k triangles one cut takes minutes, so it stops at ~10k.
BENCHMARK(Reference)->Arg(kSmall)->Arg(kMedium)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Keeps the time per cut of every benchmark for the summary: the least CPU time of its runs. With
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true the runs of all benchmarks
// take turns, and the least of each is the figure least disturbed by other work on the machine.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Coloured on a terminal only: the colour codes would otherwise stick to the summary's lines.
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            // "Reference/22/min_time:0.500/repeats:9" -> "Reference/22"
            std::string name = run.benchmark_name();
            for (const char* suffix : {"/min_time", "/repeats"}) {
                if (const auto at = name.find(suffix); at != std::string::npos)
                    name.resize(at);
            }
            // Every benchmark here reports in microseconds.
            const double time = run.GetAdjustedCPUTime() * 1e-6;
            const auto known = seconds.find(name);
            if (known == seconds.end() || time < known->second)
                seconds[name] = time;
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                pairedRatios[name].push_back(ratio->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    // ShippedAgainstLean's ratio, one per repetition.
    std::map<std::string, std::vector<double>> pairedRatios;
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
    for (int frequency : {kMedium, kLarge}) {
        const char* size = frequency == kMedium ? "~10k triangles" : "~100k triangles";
        if (const auto paired = reporter.pairedRatios.find(Name("ShippedAgainstLean", frequency));
            paired != reporter.pairedRatios.end() && !paired->second.empty()) {
            std::vector<double> ratios = paired->second;
            std::sort(ratios.begin(), ratios.end());
            std::printf(
                "%s: %.2fx the lean slicer cut for cut, the median of pairs taken in turn (goal <= 1.3; "
                "%zu run%s, %.2f-%.2f)\n",
                size, ratios[ratios.size() / 2], ratios.size(), ratios.size() == 1 ? "" : "s", ratios.front(),
                ratios.back());
        }
        const auto shipped = s.find(Name("Shipped", frequency));
        const auto lean = s.find(Name("Lean", frequency));
        if (shipped == s.end() || lean == s.end())
            continue;
        std::printf("%s: shipped %.1f us, lean %.1f us, %.2fx the lean slicer, each timed on its own\n", size,
                    shipped->second * 1e6, lean->second * 1e6, shipped->second / lean->second);
        if (const auto floor = s.find(Name("LeanPositions", frequency)); floor != s.end()) {
            std::printf("    %.2fx the lean slicer with positions alone (%.1f us)\n",
                        shipped->second / floor->second, floor->second * 1e6);
        }
        for (const char* other : {"ShippedFresh", "ShippedStirred"}) {
            if (const auto found = s.find(Name(other, frequency)); found != s.end()) {
                std::printf("    %s %.1f us, %.2fx the kept workspace\n", other, found->second * 1e6,
                            found->second / shipped->second);
            }
        }
    }
    const auto leanMedium = s.find(Name("Lean", kMedium));
    const auto leanLarge = s.find(Name("Lean", kLarge));
    if (medium != s.end() && reference != s.end()) {
        std::printf(
            "~10k triangles: shipped %.1f us, reference %.1f us, speed-up %.0fx (goal >= 100x, < 1000 us)\n",
            medium->second * 1e6, reference->second * 1e6, reference->second / medium->second);
    }
    if (medium != s.end() && large != s.end()) {
        std::printf("~10k -> ~100k triangles: shipped %.1f us -> %.1f us, %.1f-fold (goal <= 10.5)\n",
                    medium->second * 1e6, large->second * 1e6, large->second / medium->second);
    }
    if (leanMedium != s.end() && leanLarge != s.end()) {
        std::printf("~10k -> ~100k triangles: lean %.1f us -> %.1f us, %.1f-fold\n", leanMedium->second * 1e6,
                    leanLarge->second * 1e6, leanLarge->second / leanMedium->second);
    }
    benchmark::Shutdown();
    return 0;
}
