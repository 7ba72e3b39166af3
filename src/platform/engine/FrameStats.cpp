/*
 * Collects per-frame timings and draw counts and turns them into one text line of percentiles,
 * game share and draws. Add appends to three parallel vectors, so an index means the same frame in
 * each. Line reads them from a given start frame to the end, and RecentLine and Summary differ in
 * that start.
 */
#include "platform/engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sf {

void FrameStats::Add(double frameMs, double gameMs, int drawCalls) {
    frameMs_.push_back(static_cast<float>(frameMs));
    gameMs_.push_back(static_cast<float>(gameMs));
    drawCalls_.push_back(drawCalls);
}

double FrameStats::Percentile(std::vector<double> values, double percent) {
    if (values.empty())
        return 0.0;
    const double rank =
        std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    // For 120 values and 99 percent the rank is ceil(118.8) = 119, so the index is 118. A percent
    // of 0 gives rank 0, caught here before the unsigned subtraction could wrap.
    const size_t index = rank < 1.0 ? 0 : std::min(values.size() - 1, static_cast<size_t>(rank) - 1);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

std::string FrameStats::Line(size_t first) const {
    std::vector<double> frames(frameMs_.begin() + static_cast<std::ptrdiff_t>(first), frameMs_.end());
    double frameTotal = 0.0;
    double gameTotal = 0.0;
    long long draws = 0;
    long long drawnFrames = 0;
    for (size_t i = first; i < frameMs_.size(); ++i) {
        frameTotal += frameMs_[i];
        gameTotal += gameMs_[i];
        draws += drawCalls_[i];
        drawnFrames += drawCalls_[i] > 0 ? 1 : 0;
    }
    // A ratio of sums, so long frames weigh more: 5 of 10 ms and 5 of 30 ms give 25%, not the 33%
    // mean.
    const double share = frameTotal > 0.0 ? 100.0 * gameTotal / frameTotal : 0.0;
    // Per frame that drew: a headless run draws only its screenshot's frame.
    const double drawsPerFrame =
        drawnFrames > 0 ? static_cast<double>(draws) / static_cast<double>(drawnFrames) : 0.0;
    char text[160];
    // Two decimals: a headless frame without drawing takes well under a tenth of a millisecond.
    std::snprintf(text, sizeof text, "frame p50 %.2f p90 %.2f p99 %.2f ms | game %.0f%% | %.0f draws",
                  Percentile(frames, 50.0), Percentile(frames, 90.0), Percentile(frames, 99.0), share,
                  drawsPerFrame);
    return text;
}

std::string FrameStats::RecentLine() const {
    return Line(frameMs_.size() > window_ ? frameMs_.size() - window_ : 0);
}

std::string FrameStats::Summary() const {
    return std::to_string(frameMs_.size()) + " frames: " + Line(0);
}

}  // namespace sf
