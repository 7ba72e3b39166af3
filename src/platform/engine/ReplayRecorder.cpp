/*
 * Four observers set on the engine in the constructor append to one in-memory recording, each
 * entry stamped with a tick number. The tick observer also run-length encodes frame times and
 * screen sizes and writes the file now and then. Finish and the destructor both go through Detach,
 * so the callbacks, which capture this, do not outlive the recorder.
 */
#include "platform/engine/ReplayRecorder.h"

#include <exception>
#include <utility>
#include <variant>

#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordingFile.h"

namespace sf {

ReplayRecorder::ReplayRecorder(Engine& engine, std::filesystem::path file, std::string buildId,
                               uint32_t randomSeed, std::vector<std::string> gameArgs)
    : engine_(engine), file_(std::move(file)) {
    recording_.buildId = std::move(buildId);
    recording_.randomSeed = randomSeed;
    recording_.gameArgs = std::move(gameArgs);
    for (const auto& [key, value] : engine.settings().entries()) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            recording_.startSettings.emplace_back(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            recording_.startSettings.emplace_back(key, *f);
    }
    // Saving comes before any observer is set: if it throws, the destructor does not run, and
    // observers already set would keep a dangling this.
    RecordingFile::Save(file_, recording_);

    engine.SetTickObserver([this](float seconds) { OnTick(seconds); });
    engine.SetAppPauseObserver([this](bool paused) {
        // A pause belongs to the tick still to come: when tickCount() is 41 it is stored under 42.
        recording_.pauses.push_back({engine_.tickCount() + 1, paused});
    });
    engine.clockSeeds().SetObserver([this](uint32_t seed) {
        recording_.clockSeeds.push_back({engine_.tickCount(), seed});
    });
    engine.input().SetObserver([this](const std::vector<TouchFeed::Event>& events) {
        for (const TouchFeed::Event& event : events)
            recording_.touches.push_back({engine_.tickCount(), event});
    });
}

ReplayRecorder::~ReplayRecorder() {
    Detach();
}

void ReplayRecorder::Detach() {
    // After Finish the destructor calls this again, and the second call does nothing.
    if (!observing_)
        return;
    observing_ = false;
    // A host that could not start drops the engine first.
    if (!Engine::HasCurrent() || &Engine::Current() != &engine_)
        return;
    engine_.SetTickObserver({});
    engine_.SetAppPauseObserver({});
    engine_.clockSeeds().SetObserver({});
    engine_.input().SetObserver({});
}

void ReplayRecorder::OnTick(float unscaledSeconds) {
    // Saved before this tick joins: the file holds whole ticks only.
    const uint64_t done = recording_.steps();
    // Zero is excluded because 0 % 600 is also 0; the first periodic save holds 600 steps.
    if (done > 0 && done % kSaveEverySteps == 0)
        SaveNow();

    const uint64_t tick = engine_.tickCount();
    // Equal neighbours share one run, so 0.016, 0.016, 0.02 become counts 2 and 1. The comparison
    // is exact because playback must return the same floats.
    if (recording_.frames.empty() || recording_.frames.back().seconds != unscaledSeconds)
        recording_.frames.push_back({0, unscaledSeconds});
    ++recording_.frames.back().count;
    const Screen& screen = engine_.screen();
    if (recording_.screens.empty() || recording_.screens.back().width != screen.width() ||
        recording_.screens.back().height != screen.height())
        recording_.screens.push_back({tick, screen.width(), screen.height()});
}

void ReplayRecorder::SaveNow() {
    try {
        RecordingFile::Save(file_, recording_);
    } catch (const std::exception& e) {
        if (!saveFailed_)
            DebugLog::LogError(std::string("recording: ") + e.what());
        saveFailed_ = true;
    }
}

void ReplayRecorder::Finish(std::string finalStateHash) {
    Detach();
    recording_.finalStateHash = std::move(finalStateHash);
    RecordingFile::Save(file_, recording_);
}

}  // namespace sf
