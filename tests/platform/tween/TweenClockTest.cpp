/*
 * Runs tweens on a test engine and checks when they advance, finish, call back, pause, die and
 * overwrite one another. A test makes objects, starts tweens through the static `Tween` functions
 * and then calls Tick, which is where targets get their new values. The returned handle and the
 * per-target calls PauseAll, PlayAll and KillAll act on the same running tweens. Callbacks capture
 * test locals by reference, so those locals must live as long as the test keeps ticking. Several
 * tests look one tick before an expected end and again on it, which pins the end to a single
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Turns seconds into tick counts. It has to match the time one Tick adds, or the checks placed one
// frame before an end would miss it.
constexpr int kFramesPerSecond = 60;

class TweenClock : public EngineTest {
protected:
    // The object's name matters where a test expects it in an error text, as with "jelly" for a
    // refused duration.
    Transform& MakeAt(const glm::vec3& position, const char* name = "mover") {
        Transform& t = Make(name).transform();
        t.SetPosition(position);
        return t;
    }
};

TEST_F(TweenClock, MoveArrivesExactlyAtItsDurationAndCallsBackOnce) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    int calls = 0;
    Tween tween =
        Tween::Move(t, glm::vec3(6.0f, 0.0f, -3.0f), 2.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    // 2 * 60 - 1 = 119 ticks, one frame short of the 2 s duration, so the callback must still be
    // waiting. The single Tick that follows is the 120th.
    Tick(2 * kFramesPerSecond - 1);
    EXPECT_LT(t.position().x, 6.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tween.IsActive());
    Tick();
    EXPECT_EQ(t.position(), glm::vec3(6.0f, 0.0f, -3.0f));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
    // Half a second more shows that an ended tween does not call back again.
    Tick(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenClock, DefaultEaseIsOutQuad) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    Tween::Move(t, glm::vec3(8.0f, 0.0f, 0.0f), 2.0f);
    Tick(kFramesPerSecond);
    // Out-quad is 1 - (1 - t)^2. After 60 of 120 ticks t is 0.5, which gives 0.75, so x is 6 where
    // a linear ease would give 4.
    EXPECT_NEAR(t.position().x, 8.0f * 0.75f, 1e-4f);
}

// Pausing through the handle or through the target: either way the tween spends its whole
// duration playing.
struct PauseWay {
    const char* name;
    // Plain function pointers suffice because the lambdas in the table capture nothing. The handle
    // and the target are both passed in, and a row uses the one it needs.
    void (*pause)(const Tween&, Transform&);
    void (*play)(const Tween&, Transform&);
};

const PauseWay kPauseWays[] = {
    {"handle", [](const Tween& w, Transform&) { w.Pause(); }, [](const Tween& w, Transform&) { w.Play(); }},
    {"target", [](const Tween&, Transform& t) { EXPECT_EQ(Tween::PauseAll(t), 1); },
     [](const Tween&, Transform& t) { EXPECT_EQ(Tween::PlayAll(t), 1); }},
};

TEST_F(TweenClock, PausedTimeDoesNotCount) {
    for (const PauseWay& way : kPauseWays) {
        SCOPED_TRACE(way.name);
        // A new object for each way, so the count of 1 expected from PauseAll and PlayAll covers
        // this round's tween and not the one from the round before.
        Transform& t = MakeAt(glm::vec3(0.0f));
        int calls = 0;
        Tween tween = Tween::Move(t, glm::vec3(10.0f, 0.0f, 0.0f), 2.0f).OnComplete([&] { ++calls; });
        Tick(kFramesPerSecond / 2);
        way.pause(tween, t);
        EXPECT_FALSE(tween.IsPlaying());
        const glm::vec3 held = t.position();
        Tick(kFramesPerSecond);
        EXPECT_EQ(t.position(), held);
        EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
        way.play(tween, t);
        // 30 ticks were played before the pause. 3 * 60 / 2 - 1 = 89 more make 119 of 120, so the
        // next Tick ends the tween. Had the 60 paused ticks counted, it would have ended long
        // before.
        Tick(3 * kFramesPerSecond / 2 - 1);
        EXPECT_EQ(calls, 0);
        EXPECT_LT(t.position().x, 10.0f);
        Tick();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(t.position().x, 10.0f);
    }
}

TEST_F(TweenClock, KillLeavesTheTargetWhereItIsWithoutCallback) {
    for (bool byTarget : {false, true}) {
        SCOPED_TRACE(byTarget ? "KillAll" : "Kill");
        Transform& t = MakeAt(glm::vec3(0.0f));
        int calls = 0;
        Tween tween = Tween::Move(t, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f).OnComplete([&] { ++calls; });
        Tick(20);
        if (byTarget) {
            EXPECT_EQ(Tween::KillAll(t), 1);
        } else {
            tween.Kill();
        }
        const glm::vec3 stopped = t.position();
        EXPECT_GT(stopped.x, 0.0f);
        // Two seconds is well past the 1 s duration, so a tween that had survived the kill would
        // have reached x = 10 and called back by now.
        Tick(2 * kFramesPerSecond);
        EXPECT_EQ(t.position(), stopped);
        EXPECT_EQ(calls, 0);
        // The handle of an ended tween is harmless.
        EXPECT_FALSE(tween.IsActive());
        // Play and the endless loop count would set the target moving again if they still reached
        // the dead tween. The zero from KillAll and the unchanged position after a Tick show that
        // they don't.
        tween.Play().SetEase(Ease::Linear).SetLoops(-1).Pause().Kill();
        EXPECT_EQ(Tween::KillAll(t), 0);
        Tick();
        EXPECT_EQ(t.position(), stopped);
    }
}

TEST_F(TweenClock, ANullHandleDoesNothing) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::InBack).Pause().Play().Kill();
    // With no tween behind it, a default handle reports zero elapsed time, and its chained calls
    // still return a handle that can be used.
    EXPECT_EQ(none.Elapsed(), 0.0f);
}

TEST_F(TweenClock, TimeScaleZeroFreezesTweens) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    int calls = 0;
    Tween::Move(t, glm::vec3(0.0f, 4.0f, 0.0f), 1.0f).OnComplete([&] { ++calls; });
    Tick(kFramesPerSecond / 2);
    const glm::vec3 held = t.position();
    engine().time().SetTimeScale(0.0f);
    // 300 frames run while scaled time stands still. Afterwards 30 ticks are enough to finish,
    // since the 30 played before the freeze still count towards the 60.
    Tick(5 * kFramesPerSecond);
    EXPECT_EQ(t.position(), held);
    EXPECT_EQ(calls, 0);
    engine().time().SetTimeScale(1.0f);
    Tick(kFramesPerSecond / 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.position(), glm::vec3(0.0f, 4.0f, 0.0f));
}

TEST_F(TweenClock, OnOnePropertyTheLaterTweenWins) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    // Both tweens start at x = 0 and pull in opposite directions. The later one writes last in
    // each tick, so a negative x would mean that the earlier one had the final word.
    Tween::Move(t, glm::vec3(-5.0f, 0.0f, 0.0f), 3.0f).SetEase(Ease::Linear);
    Tween::Move(t, glm::vec3(5.0f, 0.0f, 0.0f), 3.0f).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 3 * kFramesPerSecond; ++frame) {
        Tick();
        ASSERT_GE(t.position().x, 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(t.position().x, 5.0f);
    // The earlier one ends later and is applied last from then on.
    Tween::Move(t, glm::vec3(1.0f, 0.0f, 0.0f), 2.0f);
    // For the first 60 ticks this tween overwrites the one above. Once it ends at x = 2, the 2 s
    // tween is the only writer left and brings x to 1 at tick 120.
    Tween::Move(t, glm::vec3(2.0f, 0.0f, 0.0f), 1.0f);
    Tick(2 * kFramesPerSecond);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenClock, CallbackExceptionIsLoggedAndPlayGoesOn) {
    Transform& a = MakeAt(glm::vec3(0.0f), "a");
    Transform& b = MakeAt(glm::vec3(0.0f), "b");
    // Both tweens end on tick 30, and this one was created first. The other's callback and final
    // position therefore show that the exception did not cut the rest of that tick short.
    Tween::Move(a, glm::vec3(1.0f, 0.0f, 0.0f), 0.5f).OnComplete([] {
        throw std::runtime_error("jelly fell over");
    });
    int calls = 0;
    Tween::Move(b, glm::vec3(2.0f, 0.0f, 0.0f), 0.5f).OnComplete([&] { ++calls; });
    Tick(kFramesPerSecond);
    EXPECT_TRUE(log().Contains("jelly fell over"));
    EXPECT_EQ(log().errorCount(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b.position().x, 2.0f);
}

TEST_F(TweenClock, TweenOfADestroyedTargetEndsSilently) {
    SceneObject& object = Make("doomed");
    int calls = 0;
    Tween tween = Tween::Move(object.transform(), glm::vec3(3.0f), 0.5f).OnComplete([&] { ++calls; });
    // Five of the 30 ticks, so the target is destroyed while its tween is still running.
    Tick(5);
    SceneObject::Destroy(object);
    Tick(kFramesPerSecond);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine().tweens().activeCount(), 0u);
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(TweenClock, ATweenStartedInACallbackStartsAtTheNextTick) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    Tween second;
    Tween::LocalRotate(t, glm::vec3(0.0f, 0.0f, 15.0f), 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::LocalRotate(t, glm::vec3(0.0f, 0.0f, -15.0f), 0.1f).SetEase(Ease::Linear);
    });
    // 0.1 s is 6 ticks, so the callback runs inside the last of these. The tween it starts must
    // not use up any of that tick, hence an elapsed time of exactly zero.
    Tick(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f);
    EXPECT_NEAR(t.localEulerAngles().z, 15.0f, 1e-3f);
    Tick(6);
    EXPECT_FALSE(second.IsActive());
    // Euler angles read back here as positive values, so -15 degrees shows up as 345.
    EXPECT_NEAR(t.localEulerAngles().z, 345.0f, 1e-3f);
}

TEST_F(TweenClock, TweensStartedFromARotationSetterWaitForTheNextTickAndAnswerAtOnce) {
    Transform& moved = MakeAt(glm::vec3(0.0f));
    SceneObject& turned = Make("turned");
    std::vector<Tween> started;
    int sets = 0;
    RotationAccess access;
    access.get = [] { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); };
    // Enough new tweens to outgrow any room kept for them, from inside a running tween.
    access.set = [&, label = std::string(40, 'r')](const glm::quat&) {
        ++sets;
        // Only the first call starts tweens. Later calls find the list filled, so the count stays
        // at 100 while `sets` goes on rising.
        if (started.empty()) {
            for (int i = 0; i < 100; ++i)
                started.push_back(
                    Tween::Move(moved, glm::vec3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear));
            // Kills a tween that has not had its first update yet. The handle must already reach
            // it, and it must not come to life on the next tick.
            started.back().Kill();
        }
        // A string of 40 characters normally lives on the heap and belongs to this closure. If the
        // growing tween storage moved or freed the closure while it was running, the captured text
        // would no longer be reliable here.
        EXPECT_EQ(label, std::string(40, 'r'));
    };
    Tween::Rotate(turned, access, glm::vec3(0.0f, 90.0f, 0.0f), 1.0f);
    Tick(1);
    EXPECT_EQ(sets, 1);
    ASSERT_EQ(started.size(), 100u);
    EXPECT_TRUE(started.front().IsActive());
    EXPECT_EQ(started.front().Elapsed(), 0.0f);
    EXPECT_FALSE(started.back().IsActive());
    Tick(1);
    EXPECT_EQ(sets, 2);
    EXPECT_NEAR(started.front().Elapsed(), 1.0f / kFramesPerSecond, 1e-6f);
    EXPECT_FALSE(started.back().IsActive());
}

// Tweens are worked out a few at a time before their values are written; a callback still reaches
// the tweens after it within the same tick, as if each were updated alone.
TEST_F(TweenClock, ACompletionCallbackStopsLaterTweensBeforeTheyMoveThatTick) {
    Transform& first = MakeAt(glm::vec3(0.0f), "first");
    Transform& walker = MakeAt(glm::vec3(0.0f), "walker");
    Transform& mover = MakeAt(glm::vec3(0.0f), "mover");
    Transform& free = MakeAt(glm::vec3(0.0f), "free");
    const std::vector<glm::vec3> points = {{0.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}};
    Tween paused;
    Tween killed;
    Tween::Move(first, glm::vec3(1.0f, 0.0f, 0.0f), 0.1f).OnComplete([&] {
        paused.Pause();
        killed.Kill();
    });
    // The look-ahead makes this tween write a rotation as well as a position, so the test can
    // check that neither is written once the callback has paused it.
    paused = Tween::Path(walker, points, 1.0f, {.lookAhead = 0.01f}).SetEase(Ease::Linear);
    killed = Tween::Move(mover, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tween::Move(free, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tick(5);
    const glm::vec3 walkerBefore = walker.position();
    const glm::quat facingBefore = walker.rotation();
    const glm::vec3 moverBefore = mover.position();
    const glm::vec3 freeBefore = free.position();
    Tick();  // `first` completes here, ahead of the others in creation order
    EXPECT_EQ(first.position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(walker.position(), walkerBefore);
    EXPECT_EQ(walker.rotation(), facingBefore);
    // The pause came during the sixth tick but before this tween's turn, so its clock still shows
    // five frames.
    EXPECT_FLOAT_EQ(paused.Elapsed(), 5.0f / kFramesPerSecond);
    EXPECT_EQ(mover.position(), moverBefore);
    EXPECT_FALSE(killed.IsActive());
    // The untouched tween, last in creation order, still moves in this tick: the callback stops
    // what it names and nothing else.
    EXPECT_GT(free.position().x, freeBefore.x);
    paused.Play();
    Tick();
    EXPECT_NE(walker.position(), walkerBefore);
}

TEST_F(TweenClock, LoopsRunTheirCountAndCompleteOnce) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    int calls = 0;
    Tween tween =
        Tween::Move(t, glm::vec3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
            ++calls;
        });
    // 90 ticks are one and a half loops, which leaves x halfway through the second run from 0 to
    // 1. The next 89 reach 179 of 180, just before the third loop ends.
    Tick(kFramesPerSecond + kFramesPerSecond / 2);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    Tick(kFramesPerSecond + kFramesPerSecond / 2 - 1);
    EXPECT_EQ(calls, 0);
    Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenClock, ZeroDurationCompletesAtTheFirstTick) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    int calls = 0;
    Tween::MoveY(t, -10.0f, 0.0f).OnComplete([&] { ++calls; });
    Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.position().y, -10.0f);
}

TEST_F(TweenClock, ADurationThatIsNotANumberIsRefused) {
    Transform& t = MakeAt(glm::vec3(0.0f), "jelly");
    try {
        // NaN compares false with every number, so elapsed time could never be found to have
        // reached it. The call itself must throw, name the target in its message and leave no
        // tween behind.
        Tween::MoveY(t, -10.0f, std::nanf(""));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("jelly"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine().tweens().activeCount(), 0u);
}

TEST_F(TweenClock, SingleCoordinateMovesLeaveTheOthersFree) {
    SceneObject& parent = Make("parent");
    parent.transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    Transform& child = Make("child", &parent).transform();
    child.SetLocalPosition(glm::vec3(1.0f, 1.0f, 1.0f));
    Tween::LocalMoveY(child, 0.0f, 1.0f);
    Tween::LocalMove(child, glm::vec3(4.0f, 9.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    Tick(kFramesPerSecond);
    // The later full move wrote y too; the height tween ran first each tick.
    EXPECT_EQ(child.localPosition(), glm::vec3(4.0f, 9.0f, 4.0f));

    Transform& other = Make("other", &parent).transform();
    other.SetLocalPosition(glm::vec3(1.0f, 1.0f, 1.0f));
    Tween::LocalMove(other, glm::vec3(4.0f, 9.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    // MoveY works in world space. With the parent at height 2, a world y of -1 is a local y of -3,
    // and this later tween overrides the 9 that LocalMove writes while leaving x and z to it.
    Tween::MoveY(other, -1.0f, 1.0f);
    Tick(kFramesPerSecond);
    EXPECT_NEAR(other.position().y, -1.0f, 1e-5f);
    EXPECT_NEAR(other.localPosition().x, 4.0f, 1e-5f);
    EXPECT_NEAR(other.localPosition().z, 4.0f, 1e-5f);
}

TEST_F(TweenClock, SnappingRoundsWrittenPositions) {
    Transform& t = MakeAt(glm::vec3(0.0f));
    Tween::Move(t, glm::vec3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetSnapping(true);
    Tick(7);
    // 10 * 7 / 60 is about 1.17, so the written x must be exactly 1.
    EXPECT_EQ(t.position().x, std::round(10.0f * 7.0f / 60.0f));
}

}  // namespace
}  // namespace sf::test
