#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Recording.h"

namespace sf {

class Engine;
class TouchSource;

// Plays a Recording back on a fresh engine: made before the content is built (the engine already
// seeded with recording.randomSeed), it puts the settings the run started with into the store,
// hands Engine::clockSeeds() the recorded seeds and adds the recorded touches as Input's one
// source. The host then asks NextTick() before each tick and ticks with the frame time it returns,
// so the run repeats step for step whatever the wall clock does. No other input may reach the
// engine meanwhile (the host passes no pointer events and reports no pauses of its own).
class ReplayPlayer {
public:
    ReplayPlayer(Engine& engine, Recording recording);
    // Takes its touches out of the engine's input, when that engine still exists.
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Applies what the host did before the next tick (app pauses, the screen size) and returns its
    // unscaled frame time; nothing once every recorded step has been played.
    std::optional<float> NextTick();

    uint64_t stepsPlayed() const { return played_; }
    uint64_t steps() const { return steps_; }
    bool finished() const { return played_ >= steps_; }
    const Recording& recording() const { return recording_; }

private:
    Engine& engine_;
    Recording recording_;
    std::shared_ptr<TouchSource> touches_;
    uint64_t steps_ = 0;
    uint64_t played_ = 0;
    size_t frameRun_ = 0;
    uint64_t usedOfRun_ = 0;
    size_t nextScreen_ = 0;
    size_t nextPause_ = 0;
};

}  // namespace sf
