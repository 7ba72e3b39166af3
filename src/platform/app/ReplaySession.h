#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/FrameSource.h"
#include "platform/engine/Recording.h"
#include "platform/scene/Ref.h"

namespace sf {

class Engine;
class ReplayPlayer;
class ReplayRecorder;
class SceneObject;
struct HostOptions;

// `--record FILE` and `--replay FILE` around one run of the game, for App::Main. In order:
// CheckFlags, Load (replay), the engine made with recordedSeed(), BeforeContent, the content built,
// AfterContent, the run with frameSource(), Finish. Messages are the lines App prints.
class ReplaySession {
public:
    ReplaySession();
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The problem with the flags that go with --record or --replay, or empty.
    static std::string CheckFlags(const HostOptions& options, bool demo);

    // --replay: reads the recording and checks that this build made it. Throws std::runtime_error
    // ("replay FILE: recorded by build X, this is build Y", "replay FILE: touches[3]: ...").
    void Load(const std::string& file, const std::string& buildId);
    bool replaying() const { return replay_.has_value() || player_ != nullptr; }
    // The seed of the shared generator the recording was made with.
    std::optional<uint32_t> recordedSeed() const;

    // The engine exists, no content yet: a replay's player takes over settings, seeds and input.
    void BeforeContent(Engine& engine);
    // The content is built, no tick yet: --record starts recording (throws std::runtime_error when
    // the file cannot be written). `outsideTheGame` is left out of the state hash.
    void AfterContent(Engine& engine, const HostOptions& options, const std::string& buildId,
                      uint32_t randomSeed, std::vector<Ref<SceneObject>> outsideTheGame);
    // What a replay's host ticks by; empty otherwise.
    FrameSource frameSource();

    // The run is over, the engine still alive: hashes its state, saves the recording or compares the
    // replay's end with the recorded one, prints the outcome, and lets go of the engine. Returns the
    // exit code: `code`, or 1 when it was 0 and a recording could not be saved or a replay went
    // another way than its recording.
    int Finish(Engine& engine, int code);

private:
    std::string file_;
    std::optional<Recording> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::vector<Ref<SceneObject>> outsideTheGame_;
};

}  // namespace sf
