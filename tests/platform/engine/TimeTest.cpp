/*
 * Checks how scaled time turns into fixed physics steps, how a single frame's delta is scaled and
 * capped, and how many ticks one second gives. The step cases run a whole engine with a counting
 * probe, while the clock test drives a bare Time by hand.
 */
#include <gtest/gtest.h>

#include "RuntimeComponents.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

struct StepCase {
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    engine().time().SetTimeScale(GetParam().timeScale);
    Probe& probe = Make("probe").AddComponent<Probe>();
    Tick();  // the start hook comes first: steps are counted from the next tick
    probe.physicsSteps = 0;
    Tick(GetParam().frames);
    // Sixty frames last one second, so scale 1 gives 50 steps and scale 0.5 gives 25. Where the
    // count starts within a step can shift it by one.
    EXPECT_NEAR(probe.physicsSteps, GetParam().expectedSteps, 1);
    if (probe.physicsSteps > 0) {
        EXPECT_FLOAT_EQ(probe.physicsDelta, Time::kDefaultFixedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 60, 50}, StepCase{0.5f, 60, 25},
                                           StepCase{0.0f, 60, 0}, StepCase{2.0f, 60, 100}));

TEST(TimeClock, ScalesFrameTimeAndCapsLongFrames) {
    Time time;
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
    time.SetTimeScale(1.0f);
    time.BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::kMaximumDeltaTime);
    time.SetTimeScale(-1.0f);
    // A negative scale becomes 0, so time can stop but not run backwards.
    EXPECT_EQ(time.timeScale(), 0.0f);
    EXPECT_EQ(time.frameCount(), 2u);
}

TEST(HeadlessDriver, TicksFixedFrames) {
    Engine engine;
    engine.TickSeconds(1.0f);
    EXPECT_EQ(engine.tickCount(), 60u);
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-5);
}

}  // namespace
}  // namespace sf::test
