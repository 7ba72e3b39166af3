#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/input/TouchFeed.h"

namespace sf {

// What one run of the engine needs to be repeated exactly: ReplayRecorder fills it tick by tick,
// RecordingFile stores it, ReplayPlayer plays it back. A step is one engine tick; ticks are
// numbered from 1. Everything else a run depends on is the build (its code and content, named by
// `buildId`), which a replay must share.
struct Recording {
    // `count` consecutive ticks of the same unscaled frame time (headless runs: one run of 1/60 s).
    struct FrameRun {
        uint64_t count = 0;
        float seconds = 0.0f;
    };
    // The screen size from tick `tick` on.
    struct ScreenSize {
        uint64_t tick = 0;
        int width = 0;
        int height = 0;
    };
    // An app pause (or resume) the host reported before tick `tick` ran.
    struct AppPause {
        uint64_t tick = 0;
        bool paused = false;
    };
    // A seed the run took from Engine::clockSeeds() during tick `tick` (0: before the first tick).
    struct ClockSeed {
        uint64_t tick = 0;
        uint32_t seed = 0;
    };
    // A touch event that reached Input during tick `tick`, whatever its source, in arrival order.
    struct TouchEvent {
        uint64_t tick = 0;
        TouchFeed::Event event;
    };
    // A setting of the store as the run started: ints and floats (saved progress, toggles). Text
    // settings hold deployment keys and ids, which steer no play and stay out of recordings.
    using SettingValue = std::variant<int32_t, float>;
    using Setting = std::pair<std::string, SettingValue>;

    std::string buildId;
    uint32_t randomSeed = 0;
    // The game's own flags of the recorded run (--autoplay ...), for the reader: a replay takes no
    // flags, the touches they caused are in `touches`.
    std::vector<std::string> gameArgs;
    std::vector<Setting> startSettings;
    std::vector<FrameRun> frames;
    std::vector<ScreenSize> screens;
    std::vector<AppPause> pauses;
    std::vector<ClockSeed> clockSeeds;
    std::vector<TouchEvent> touches;
    // StateHash of the run's end; absent when the run did not end (a crash or a kill leaves the
    // recording as last saved).
    std::optional<std::string> finalStateHash;

    uint64_t steps() const {
        uint64_t total = 0;
        for (const FrameRun& run : frames)
            total += run.count;
        return total;
    }
};

}  // namespace sf
