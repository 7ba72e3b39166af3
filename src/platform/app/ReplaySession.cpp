/*
 * Carries a run of the game through recording or playback. For playback the file is read into
 * replay_, moves into player_ once there is an engine, and then supplies the frame times; for
 * recording, recorder_ is made after the content is built. Both paths meet in Finish, which hashes
 * the engine's state, reports and releases whichever of the two exists. CheckFlags refuses the two
 * together, so one file_ serves both for messages.
 */
#include "platform/app/ReplaySession.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/app/HostOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordingFile.h"
#include "platform/engine/ReplayPlayer.h"
#include "platform/engine/ReplayRecorder.h"
#include "platform/engine/StateHash.h"
#include "platform/scene/SceneObject.h"

namespace sf {

// Defined here because the header only declares ReplayPlayer and ReplayRecorder, and a unique_ptr
// needs the complete type to delete its object.
ReplaySession::ReplaySession() = default;
ReplaySession::~ReplaySession() = default;

std::string ReplaySession::CheckFlags(const HostOptions& options, bool demo) {
    const bool record = !options.record.empty();
    const bool replay = !options.replay.empty();
    // With neither flag the run is no concern of this class, so demos, seeds and game flags pass
    // unchecked.
    if (!record && !replay)
        return {};
    if (record && replay)
        return "--record and --replay do not go together";
    if (demo)
        return std::string(record ? "--record" : "--replay") + " plays the game, not a demo";
    if (replay && options.seed)
        return "--replay takes its seed from the recording, not from --seed";
    if (replay && !options.gameArgs.empty())
        return "--replay plays the recorded touches alone: no game flags ('" + options.gameArgs.front() +
               "')";
    return {};
}

void ReplaySession::Load(const std::string& file, const std::string& buildId) {
    file_ = file;
    try {
        replay_ = RecordingFile::Read(file);
    } catch (const std::runtime_error& e) {
        // The reader's message starts with the file's name.
        throw std::runtime_error(std::string("replay ") + e.what());
    }
    // The ids must be equal: another build may react differently to the same touches, and that
    // would show only as a different hash at the end.
    if (replay_->buildId != buildId) {
        throw std::runtime_error("replay " + file + ": recorded by build " + replay_->buildId +
                                 ", this is build " + buildId);
    }
}

std::optional<uint32_t> ReplaySession::recordedSeed() const {
    // Ask before BeforeContent, which empties replay_; afterwards there is no seed here, although
    // replaying() is still true through player_.
    if (!replay_)
        return std::nullopt;
    return replay_->randomSeed;
}

void ReplaySession::BeforeContent(Engine& engine) {
    if (replay_) {
        player_ = std::make_unique<ReplayPlayer>(engine, std::move(*replay_));
        // A moved-from optional still counts as holding a value, so it is cleared explicitly.
        replay_.reset();
    }
}

void ReplaySession::AfterContent(Engine& engine, const HostOptions& options, const std::string& buildId,
                                 uint32_t randomSeed, std::vector<Ref<SceneObject>> outsideTheGame) {
    // Stored before the early return because a replay's Finish leaves these objects out of its
    // hash as well.
    outsideTheGame_ = std::move(outsideTheGame);
    if (options.record.empty())
        return;
    file_ = options.record;
    try {
        recorder_ =
            std::make_unique<ReplayRecorder>(engine, options.record, buildId, randomSeed, options.gameArgs);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot record: ") + e.what());
    }
}

FrameSource ReplaySession::frameSource() {
    if (!player_)
        return {};
    return [this]() -> std::optional<float> {
        // Finish releases the player, so a source still held after it reports the end of the run.
        // The source captures `this`, so the session must outlive it.
        if (!player_)
            return std::nullopt;
        return player_->NextTick();
    };
}

int ReplaySession::Finish(Engine& engine, int code) {
    if (!recorder_ && !player_)
        return code;
    // One hash serves both paths, taken while the recorder or player still exists. The callback
    // answers true for an object to leave out, matched by address.
    const std::string hash = StateHash(engine, [this](const SceneObject& object) {
        for (const Ref<SceneObject>& outside : outsideTheGame_) {
            if (outside.Get() == &object)
                return true;
        }
        return false;
    });
    if (recorder_) {
        const unsigned long long steps = recorder_->recording().steps();
        try {
            recorder_->Finish(hash);
            std::printf("record: %llu steps, state hash %s, written to %s\n", steps, hash.c_str(),
                        file_.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sawfly: cannot record: %s\n", e.what());
            // Only a 0 is replaced: a run that ended with 3 keeps its 3 even if saving fails.
            if (code == 0)
                code = 1;
        }
        recorder_.reset();
    }
    if (player_) {
        const unsigned long long played = player_->stepsPlayed();
        const unsigned long long steps = player_->steps();
        // A run stopped early prints, for example, "90 of 120 steps". Its hash is then not
        // compared below, since it describes an earlier moment than the recorded end.
        if (player_->finished())
            std::printf("replay: %llu steps, state hash %s\n", played, hash.c_str());
        else
            std::printf("replay: %llu of %llu steps, state hash %s\n", played, steps, hash.c_str());
        // Sends the result line out before the messages on stderr, so they appear in this order
        // when both go to one terminal.
        std::fflush(stdout);
        // Refers into the player, so player_ may be released only after the last use of
        // `recorded`.
        const std::optional<std::string>& recorded = player_->recording().finalStateHash;
        if (engine.clockSeeds().replayOverrun()) {
            std::fprintf(stderr, "sawfly: replay %s: the run took more clock seeds than were recorded\n",
                         file_.c_str());
        }
        if (!recorded) {
            std::fprintf(stderr,
                         "sawfly: replay %s: the recorded run did not end (it crashed or was stopped): no "
                         "state of its end to compare with\n",
                         file_.c_str());
        } else if (player_->finished() && *recorded != hash) {
            std::fprintf(stderr,
                         "sawfly: replay %s: the run went another way than the recorded one, which ended "
                         "in state hash %s\n",
                         file_.c_str(), recorded->c_str());
            if (code == 0)
                code = 1;
        }
        player_.reset();
    }
    return code;
}

}  // namespace sf
