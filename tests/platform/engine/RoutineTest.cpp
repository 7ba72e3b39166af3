/*
 * Checks when routines and delayed calls run, and what ends them. The routines at the top report
 * through pointers, either the tick they resumed in or a count of frames, and the tests compare
 * that with the number of ticks they ran. The engine's tick is taken as 1/60 s, so 0.1 s means six
 * ticks. Work started between ticks counts from the next tick on, and work started inside a tick
 * counts from the one after it. Probe, from RuntimeComponents.h, owns the routines and the delayed
 * calls.
 */
#include <gtest/gtest.h>

#include "RuntimeComponents.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Free to serve as a marker because resumptions happen inside ticks, which count from 1.
constexpr uint64_t kNever = 0;

// The coroutine keeps its own copy of the pointer and the reference, not of what they refer to, so
// the caller's variable must live until the routine has ended.
Routine WaitThenNote(Engine& engine, float seconds, uint64_t* resumedAt) {
    co_await Wait(seconds);
    *resumedAt = engine.tickCount();
}

Routine NextFrameThenNote(Engine& engine, uint64_t* resumedAt) {
    co_await NextFrame();
    *resumedAt = engine.tickCount();
}

// Never ends by itself. It counts before it waits, so the total is 1 right after the start and
// grows by one per tick.
Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame();
    }
}

Routine ThrowAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

Routine WaitForOther(RoutineHandle other, Engine& engine, uint64_t* resumedAt) {
    co_await WaitFor{other};
    *resumedAt = engine.tickCount();
}

struct TimingCase {
    const char* name;
    float timeScale;
    float seconds;  // < 0: NextFrame
    bool fromFrameHook;
    uint64_t resumeAfterTicks;  // counted from the tick the routine was started in (0: between ticks)
};

std::ostream& operator<<(std::ostream& out, const TimingCase& c) {
    return out << c.name;
}

class RoutineTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineTiming, ResumesAtTheExpectedTick) {
    const TimingCase& c = GetParam();
    engine().time().SetTimeScale(c.timeScale);
    Probe& probe = Make("probe").AddComponent<Probe>();
    // Moves the tick count off 0, so a start tick cannot be mistaken for kNever.
    Tick(3);
    uint64_t startedIn = engine().tickCount();
    uint64_t resumedAt = kNever;
    // Reads the tick again at the moment of starting: from the frame hook that is the tick in
    // progress, one later than the value read above.
    auto start = [&](Probe& p) {
        startedIn = engine().tickCount();
        if (c.seconds < 0.0f) {
            p.StartRoutine(NextFrameThenNote(engine(), &resumedAt));
        } else {
            p.StartRoutine(WaitThenNote(engine(), c.seconds, &resumedAt));
        }
    };
    if (c.fromFrameHook) {
        probe.onFrame = start;
        Tick();
    } else {
        start(probe);
    }
    // The longest finite case needs 60 ticks, so 300 leave ample room to show that a wait at scale
    // 0 does not end.
    Tick(300);
    if (c.resumeAfterTicks == kNever) {
        EXPECT_EQ(resumedAt, kNever);
    } else {
        EXPECT_EQ(resumedAt, startedIn + c.resumeAfterTicks);
    }
}

// Waits run on scaled time: 0.5 s at scale 0.5 gains 1/120 s a tick and takes 60 ticks, and 0.25 s
// takes 30. A wait of zero still resumes one tick later, even at scale 0, as NextFrame does.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineTiming,
                         ::testing::Values(TimingCase{"HalfSecondAtScale1", 1.0f, 0.5f, false, 30},
                                           TimingCase{"HalfSecondAtScaleHalf", 0.5f, 0.5f, false, 60},
                                           TimingCase{"HalfSecondAtScale0", 0.0f, 0.5f, false, kNever},
                                           TimingCase{"OneFrameWorth", 1.0f, 1.0f / 60.0f, false, 1},
                                           TimingCase{"ZeroSeconds", 1.0f, 0.0f, false, 1},
                                           TimingCase{"ZeroSecondsAtScale0", 0.0f, 0.0f, false, 1},
                                           TimingCase{"NextFrame", 1.0f, -1.0f, false, 1},
                                           TimingCase{"NextFrameAtScale0", 0.0f, -1.0f, false, 1},
                                           TimingCase{"FromFrameHookCountsFromNextTick", 1.0f, 0.5f, true,
                                                      30},
                                           TimingCase{"FromFrameHookAtScaleHalf", 0.5f, 0.25f, true, 30},
                                           TimingCase{"NextFrameFromFrameHook", 1.0f, -1.0f, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class RoutineTest : public EngineTest {
protected:
    // Makes the object on first use and returns the same one afterwards, so tests can call it
    // freely.
    Probe& probe() {
        if (probe_ == nullptr)
            probe_ = &Make("probe").AddComponent<Probe>();
        return *probe_;
    }
    Probe* probe_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstAwait) {
    int frames = 0;
    RoutineHandle h = probe().StartRoutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(engine().routines().IsRunning(h));
    Tick(2);
    EXPECT_EQ(frames, 3);
}

TEST_F(RoutineTest, StopOneOrAll) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = probe().StartRoutine(CountFrames(&a));
    probe().StartRoutine(CountFrames(&b));
    probe().StopRoutine(ha);
    EXPECT_FALSE(ha.valid());
    Tick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    Probe& other = Make("other").AddComponent<Probe>();
    other.StartRoutine(CountFrames(&c));
    // Stops only this component's routines: b stays at 2 while c, owned by the other probe, goes
    // from 1 to 2.
    probe().StopAllRoutines();
    Tick();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    probe().StopRoutine(ha);  // stale handle: harmless
}

TEST_F(RoutineTest, EndsWithTheComponentsDestruction) {
    int frames = 0;
    probe().StartRoutine(CountFrames(&frames));
    SceneObject::Destroy(probe().sceneObject());
    Tick();  // the routine still runs in the frame of the request
    EXPECT_EQ(frames, 2);
    Tick(3);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
    probe().sceneObject().SetActive(false);
    int frames = 0;
    RoutineHandle h = probe().StartRoutine(CountFrames(&frames));
    EXPECT_FALSE(h.valid());
    // Still 0, so calling CountFrames only creates the coroutine; its body begins inside
    // StartRoutine, which refused it.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(log().Contains("inactive"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    int frames = 0;
    RoutineHandle failing = probe().StartRoutine(ThrowAfterAFrame());
    probe().StartRoutine(CountFrames(&frames));
    Tick(3);
    EXPECT_FALSE(engine().routines().IsRunning(failing));
    // One at the start plus one in each of the three ticks, undisturbed by the routine that threw
    // in the first.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(log().errorCount(), 1u);
    EXPECT_TRUE(log().Contains("routine failed"));
    EXPECT_TRUE(log().Contains("Probe on 'probe'"));
}

TEST_F(RoutineTest, WaitForResumesAfterTheOtherEnds) {
    uint64_t first = kNever, second = kNever;
    RoutineHandle h = probe().StartRoutine(WaitThenNote(engine(), 0.1f, &first));
    probe().StartRoutine(WaitForOther(h, engine(), &second));
    Tick(20);
    EXPECT_EQ(first, 6u);
    EXPECT_EQ(second, 6u);  // later in the same step 6: started after it
}

TEST_F(RoutineTest, DelayedCallsEachRunUnlessCancelledOrDestroyed) {
    std::vector<std::string> journal;
    probe().journal = &journal;
    probe().Invoke("Ping", 0.05f);
    // A second call under the same name is added, not merged, so both run in the third tick (3/60
    // = 0.05 s).
    probe().Invoke("Ping", 0.05f);
    EXPECT_TRUE(probe().IsInvoking("Ping"));
    Tick(2);
    EXPECT_EQ(probe().pings, 0);
    Tick();
    EXPECT_EQ(probe().pings, 2);
    EXPECT_FALSE(probe().IsInvoking("Ping"));

    probe().Invoke("Ping", 0.1f);
    probe().CancelInvoke("Ping");
    Probe& doomed = Make("doomed").AddComponent<Probe>();
    // With no delay this falls due in the next tick, by which time its object is gone.
    doomed.Invoke("Ping", 0.0f);
    SceneObject::DestroyImmediate(doomed.sceneObject());
    Tick(10);
    EXPECT_EQ(probe().pings, 2);
    // An unregistered name is refused at once, not when the call would fall due.
    EXPECT_THROW(probe().Invoke("Nope", 1.0f), std::invalid_argument);
}

TEST_F(RoutineTest, DelayedCallFromInsideATickCountsFromTheNextTick) {
    // The hook clears itself before it runs, so this invokes once, in tick 1; three further ticks
    // make up the 0.05 s.
    probe().onFrame = [](Probe& p) { p.Invoke("Ping", 0.05f); };
    Tick();  // invoked here
    Tick(2);
    EXPECT_EQ(probe().pings, 0);
    Tick();
    EXPECT_EQ(probe().pings, 1);
}

TEST_F(RoutineTest, FailingDelayedCallIsLoggedAndOthersRun) {
    // Both fall due in the same tick, with the failing call queued first.
    probe().Invoke("Fail", 0.0f);
    probe().Invoke("Ping", 0.0f);
    Tick();
    EXPECT_EQ(probe().pings, 1);
    EXPECT_TRUE(log().Contains("delayed call failed"));
    EXPECT_TRUE(log().Contains("Probe.Fail"));
}

}  // namespace
}  // namespace sf::test
