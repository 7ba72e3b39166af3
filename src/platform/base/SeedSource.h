#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sf {

// Seeds for the generators the game seeds "from the clock" (the roulette's shuffle draws a new one
// at every shuffle). Where they come from is the run's choice, so that a run can be repeated:
//   Clock     the milliseconds since the program started (normal play)
//   Derived   a sequence derived from one number (a run with a fixed seed): the same every run
//   Replayed  the seeds a recording drew, in the order it drew them
// Every seed handed out is also passed to the observer (a recorder), whatever its origin.
class SeedSource {
public:
    enum class Origin { Clock, Derived, Replayed };

    // The next seed. A replay hands out its seeds from the first; one that asks for more seeds than
    // were recorded gets derived ones (from the count so far), and replayOverrun() turns true: the
    // run has left the recording.
    uint32_t Next();

    void UseClock();
    void DeriveFrom(uint32_t seed);
    void Replay(std::vector<uint32_t> seeds);

    Origin origin() const { return origin_; }
    uint64_t drawn() const { return drawn_; }
    bool replayOverrun() const { return overrun_; }
    void SetObserver(std::function<void(uint32_t)> observer) { observer_ = std::move(observer); }

private:
    Origin origin_ = Origin::Clock;
    uint32_t base_ = 0;
    std::vector<uint32_t> replayed_;
    size_t replayNext_ = 0;
    uint64_t drawn_ = 0;
    bool overrun_ = false;
    std::function<void(uint32_t)> observer_;
};

}  // namespace sf
