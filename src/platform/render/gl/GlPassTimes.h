#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace sf {

// Where a frame's time goes, pass by pass: with timing on, each mark waits for the GL to finish the
// work issued since the previous mark (so the overlap of CPU and GPU work is lost: for benchmarks,
// not for play) and adds the wall time to that pass. Off, a mark does nothing.
class GlPassTimes {
public:
    enum Pass : size_t { kClear, kOpaque, kShadows, kTransparent, kEffects, kUi, kResolve, kPassCount };

    bool enabled = false;

    // Starts a frame: the next mark measures from here.
    void Begin();
    // Closes `pass`: the time since the previous mark (or Begin) is added to it.
    void Mark(Pass pass);
    // Milliseconds spent in `pass` over the frames since Reset, and the frames counted.
    double milliseconds(Pass pass) const { return totals_[pass]; }
    long frames() const { return frames_; }
    void Reset();

    static const char* NameOf(Pass pass);

private:
    using Clock = std::chrono::steady_clock;
    std::array<double, kPassCount> totals_{};
    Clock::time_point last_{};
    long frames_ = 0;
};

}  // namespace sf
