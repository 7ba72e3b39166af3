#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sf {

// Frame statistics a host gathers for --stats: per frame the time it took, the part of it spent in
// the game code (the engine's tick without drawing) and the draw calls. Reports percentiles over a
// recent window (the on-screen line) and over the whole run (the summary at exit).
class FrameStats {
public:
    // `window`: frames the on-screen line covers (the latest ones).
    explicit FrameStats(size_t window = 120) : window_(window) {}

    void Add(double frameMs, double gameMs, int drawCalls);

    // The `percent` percentile (0..100] of `values` by nearest rank: the smallest value that at least
    // `percent` % of the values do not exceed. 0 for no values.
    static double Percentile(std::vector<double> values, double percent);

    // "frame p50 4.10 p90 5.02 p99 7.93 ms | game 22% | 95 draws" over the latest frames; the draw
    // calls are per frame that drew any.
    std::string RecentLine() const;
    // The same over every frame added, with the frame count: "N frames: frame p50 ...".
    std::string Summary() const;
    size_t frames() const { return frameMs_.size(); }

private:
    std::string Line(size_t first) const;

    size_t window_;
    // Whole run, one entry per frame: a few bytes a frame, so even hours of play stay small.
    std::vector<float> frameMs_;
    std::vector<float> gameMs_;
    std::vector<int> drawCalls_;
};

}  // namespace sf
