/*
 * Records a run of a small scene, plays the recording into a fresh engine and compares state
 * hashes. RecordRun drives the engine with a scripted finger, a screen change and an app pause;
 * Replay rebuilds the same scene and takes its frame times and input from the recording alone.
 * TouchFollower turns those inputs into state, so that losing or altering one shows in the hash.
 * The last test reads the file while the recorder is still at work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ScratchFolder.h"
#include "platform/base/SeedSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Recording.h"
#include "platform/engine/RecordingFile.h"
#include "platform/engine/ReplayPlayer.h"
#include "platform/engine/ReplayRecorder.h"
#include "platform/engine/StateHash.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {

// Plays like a small game: follows the first touch, and at every new touch turns by an angle drawn
// from the shared generator on a generator seeded from the clock seeds; counts app pauses. Its
// state is all in its object's placement and its fields, which the state hash covers.
class TouchFollower : public Component {
    SF_COMPONENT(TouchFollower, Component)

    int pauses = 0;
    int touchesBegun = 0;

    // Does nothing without a touch. A new touch draws one clock seed and one shared random value,
    // so a change to either source alters the angle; later frames of the same touch only move the
    // object.
    void OnFrame() override {
        const Input& input = engine().input();
        if (input.touchCount() == 0)
            return;
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            ++touchesBegun;
            Random seeded(engine().clockSeeds().Next());
            transform().SetLocalEulerAngles(
                {0.0f, seeded.Range(0.0f, 360.0f) + engine().random().Value(), 0.0f});
        }
        // Dividing by the current width makes the screen size part of the state: x = 270 gives
        // -0.25 at width 1080 but 0 at 540. Scaling by deltaTime below does the same for the frame
        // times.
        const float width = static_cast<float>(engine().screen().width());
        transform().SetLocalPosition(transform().localPosition() +
                                     glm::vec3(touch.position.x / width - 0.5f, 0.0f, 0.0f) *
                                         engine().time().deltaTime());
    }
    // Called for pausing and resuming alike; only pausing counts, so one pause and resume adds 1.
    void OnAppPause(bool paused) override {
        if (paused)
            ++pauses;
    }
};

SF_REGISTER(TouchFollower, type) {
    type.Field("pauses", &TouchFollower::pauses).Field("touchesBegun", &TouchFollower::touchesBegun);
}

namespace {

// Frame times of a window: uneven, with a stall.
const std::vector<float> kFrames = {0.016f, 0.017f, 0.033f, 0.016f, 0.1f, 0.016f, 0.016f, 0.02f};

// Used for recording and for replay, since the hashes can only match if both start from the same
// scene.
void BuildScene() {
    SceneObject& object = SceneObject::Create("Follower");
    object.AddComponent<TouchFollower>();
}

// The recorded run: a scripted finger, a screen turning, an app pause; returns its end's hash.
std::string RecordRun(Recording& out) {
    EngineConfig config;
    config.randomSeed = 99;
    Engine engine(config);
    engine.clockSeeds().UseClock();
    BuildScene();
    auto finger = std::make_shared<ScriptedFinger>(-300);
    finger->Press(0.05, {100, 500}).MoveTo(0.4, {900, 500}).Release(0.5).Press(0.7, {300, 300}).Release(1.2);
    engine.input().AddSource(finger);
    const ScratchFolder folder("sawfly-replay-test");
    // Attached before the first tick so that no step is missed. It is declared after folder, so it
    // is destroyed before it.
    ReplayRecorder recorder(engine, folder.path() / "run.json", "test-build", 99, {});
    // Ten rounds of the eight frame times add up to 2.34, well past the finger's last release at
    // 1.2.
    for (int i = 0; i < 80; ++i) {
        if (i == 30)
            engine.screen().SetSize(540, 960);
        if (i == 40)
            engine.NotifyAppPause(true);
        if (i == 45)
            engine.NotifyAppPause(false);
        engine.Tick(kFrames[static_cast<size_t>(i) % kFrames.size()]);
    }
    const std::string hash = StateHash(engine);
    recorder.Finish(hash);
    out = RecordingFile::Read(folder.path() / "run.json");
    return hash;
}

// No finger is added here: touches, pauses and screen changes come from the player, and the shared
// seed from the recording. The loop ends when NextTick returns an empty optional. steps may be
// null.
std::string Replay(const Recording& recording, uint64_t* steps = nullptr) {
    EngineConfig config;
    config.randomSeed = recording.randomSeed;
    Engine engine(config);
    ReplayPlayer player(engine, recording);
    BuildScene();
    while (const std::optional<float> frame = player.NextTick())
        engine.Tick(*frame);
    if (steps != nullptr)
        *steps = player.stepsPlayed();
    return StateHash(engine);
}

TEST(Replay, PlaysTheRecordedRunBackToTheSameState) {
    Recording recording;
    const std::string recorded = RecordRun(recording);
    EXPECT_EQ(recording.finalStateHash, recorded);
    EXPECT_EQ(recording.steps(), 80u);
    // Pause and resume are two entries; the screens are the starting size and the change at step
    // 30; the clock seeds are one for each of the two presses.
    EXPECT_EQ(recording.pauses.size(), 2u);
    EXPECT_EQ(recording.screens.size(), 2u);
    EXPECT_EQ(recording.clockSeeds.size(), 2u);
    uint64_t steps = 0;
    EXPECT_EQ(Replay(recording, &steps), recorded);
    EXPECT_EQ(steps, 80u);
}

TEST(Replay, ARunThatWentAnotherWayHashesDifferently) {
    Recording recording;
    const std::string recorded = RecordRun(recording);
    struct Change {
        const char* what;
        void (*apply)(Recording&);
    };
    // Each entry alters a single input of the run. The last recorded frame, 0.02 after a 0.016,
    // stands alone, so its count drops from 1 to 0.
    const Change changes[] = {
        {"a touch a pixel further", [](Recording& r) { r.touches[2].event.position.x += 1.0f; }},
        {"another clock seed", [](Recording& r) { r.clockSeeds[1].seed += 1; }},
        {"another shared seed", [](Recording& r) { r.randomSeed += 1; }},
        {"no app pause", [](Recording& r) { r.pauses.clear(); }},
        {"one step fewer", [](Recording& r) { --r.frames.back().count; }},
    };
    for (const Change& change : changes) {
        // A fresh copy each time, so the changes do not add up.
        Recording changed = recording;
        change.apply(changed);
        EXPECT_NE(Replay(changed), recorded) << change.what;
    }
}

TEST(Replay, TheRecordingIsOnDiskBeforeTheRunEnds) {
    const ScratchFolder folder("sawfly-replay-test");
    Engine engine;
    BuildScene();
    const auto file = folder.path() / "run.json";
    ReplayRecorder recorder(engine, file, "test-build", 5489, {});
    // The constructor already writes a readable file, before any tick.
    EXPECT_EQ(RecordingFile::Read(file).steps(), 0u);
    // One tick beyond the save interval: the save is on disk by then, and the extra step is not in
    // it.
    engine.TickFrames(static_cast<int>(ReplayRecorder::kSaveEverySteps) + 1);
    // A crash now loses the tick in progress at most; the file holds whole steps and no end.
    const Recording saved = RecordingFile::Read(file);
    EXPECT_EQ(saved.steps(), ReplayRecorder::kSaveEverySteps);
    EXPECT_FALSE(saved.finalStateHash.has_value());
}

}  // namespace
}  // namespace sf::test
