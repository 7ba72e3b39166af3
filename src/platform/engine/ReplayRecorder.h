#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Recording.h"

namespace sf {

class Engine;

// Records a run of `engine` from the next tick on: the settings as they are now, then per tick its
// frame time, the screen size, app pauses, the seeds taken from Engine::clockSeeds() and every touch
// event that reaches Input (mouse, SDL touch, scripted fingers alike). Create it once the content
// is built, before the first tick, and keep it until the run is over.
//
// The file is saved every kSaveEverySteps steps as well as at Finish, each time atomically: a run
// that crashes or is killed leaves a recording of all but its last few seconds, without a final
// state hash.
class ReplayRecorder {
public:
    static constexpr uint64_t kSaveEverySteps = 600;

    // Writes the empty recording at once, so that a file that cannot be written is reported before
    // the run (std::system_error naming the file).
    ReplayRecorder(Engine& engine, std::filesystem::path file, std::string buildId, uint32_t randomSeed,
                   std::vector<std::string> gameArgs);
    // Stops observing the engine (without saving).
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    const Recording& recording() const { return recording_; }
    const std::filesystem::path& file() const { return file_; }
    // The run is over: stops observing, stores the state hash of its end and saves the file.
    // Throws std::system_error naming the file.
    void Finish(std::string finalStateHash);

private:
    void OnTick(float unscaledSeconds);
    void Detach();
    void SaveNow();

    Engine& engine_;
    std::filesystem::path file_;
    Recording recording_;
    bool observing_ = true;
    // A periodic save that failed is reported once; Finish reports its own failure.
    bool saveFailed_ = false;
};

}  // namespace sf
