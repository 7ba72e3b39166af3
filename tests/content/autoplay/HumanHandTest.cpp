/*
 * Exercises the model that makes the bot's steering look human: a decision waits out a reaction
 * time, the finger slides at a limited speed, the aim is off by a random error and some balls are
 * noticed late. Time is passed in by the tests at 60 frames a second, so no engine is needed.
 * Every hand must be Reset with a skill and a seed before use, and those two determine its
 * behaviour. Random traits are checked over long runs against the profile's own numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/autoplay/HumanHand.h"
#include "content/autoplay/SkillProfile.h"

namespace sawfly {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWidth = 1080.0f;
constexpr float kRange = 4.0f;

// Seconds from a change of the planner's mind to the finger's goal following it.
double ReactionOf(const SkillProfile& skill) {
    HumanHand hand;
    hand.Reset(skill, 1);
    // Ten seconds of frames. The planner wants 100 up to the two-second mark and 900 from then on,
    // so the first frame whose goal is 900 gives the delay.
    for (int frame = 0; frame < 600; ++frame) {
        const double now = frame * kFrame;
        hand.Decide(now, now < 2.0 ? 100.0f : 900.0f);
        if (const std::optional<float> goal = hand.Goal(now); goal && *goal == 900.0f)
            return now - 2.0;
    }
    // A goal that never follows gives a negative time, which fails the lower bound in the caller.
    return -1.0;
}

TEST(HumanHand, EachSkillReactsItsReactionTimeLate) {
    struct Case {
        const char* skill;
        double reaction;
    };
    for (const Case& c : {Case{"novice", 0.40}, Case{"casual", 0.25}, Case{"expert", 0.0}}) {
        SCOPED_TRACE(c.skill);
        // Decisions are seen once a frame: the goal follows within the frame after the reaction time.
        const double reaction = ReactionOf(SkillProfile::Named(c.skill));
        // 0.40 s is 24 frames and 0.25 s is 15, so the measured time can land a rounding error
        // below the exact value.
        EXPECT_GE(reaction, c.reaction - 1e-9);
        EXPECT_LT(reaction, c.reaction + kFrame);
    }
}

TEST(HumanHand, NothingIsDoneBeforeTheFirstDecisionIsAReactionOld) {
    HumanHand hand;
    hand.Reset(SkillProfile::Named("novice"), 1);
    hand.Decide(10.0, 300.0f);
    EXPECT_FALSE(hand.Goal(10.0));
    EXPECT_FALSE(hand.Goal(10.39));
    // The limit is inclusive: a decision made at 10.0 counts from 10.4 on, when it is exactly 0.40
    // s old.
    EXPECT_EQ(hand.Goal(10.4), 300.0f);
}

TEST(HumanHand, TheFingerNeverSlidesFasterThanItsSkillAllows) {
    for (const SkillProfile& skill : SkillProfile::All()) {
        SCOPED_TRACE(std::string(skill.name));
        HumanHand hand;
        hand.Reset(skill, 5);
        // Goals that leap from edge to edge twice a second.
        float last = hand.Slide(0.0f, 0.0, kWidth);
        float fastest = 0.0f;
        for (int frame = 1; frame < 600; ++frame) {
            const float goal = (frame / 30) % 2 == 0 ? 0.0f : kWidth;
            const float x = hand.Slide(goal, frame * kFrame, kWidth);
            fastest = std::max(fastest, std::abs(x - last) / static_cast<float>(kFrame));
            last = x;
        }
        // A fingerWidthsPerSecond of zero stands for no limit at all, not for a finger that cannot
        // move.
        if (skill.fingerWidthsPerSecond > 0.0f) {
            EXPECT_LE(fastest, skill.fingerWidthsPerSecond * kWidth * 1.0001f);
            EXPECT_GT(fastest, skill.fingerWidthsPerSecond * kWidth * 0.99f) << "it does slide at its limit";
        } else {
            // The whole width is crossed in a single frame: 1080 px in 1/60 s is about 64800 px
            // per second.
            EXPECT_EQ(fastest, kWidth / static_cast<float>(kFrame))
                << "the expert's finger is where it is sent";
        }
    }
}

TEST(HumanHand, TheAimErrorIsBoundedAndHeldForAWhile) {
    for (const SkillProfile& skill : SkillProfile::All()) {
        SCOPED_TRACE(std::string(skill.name));
        HumanHand hand;
        hand.Reset(skill, 9);
        std::set<float> errors;
        int changes = 0;
        float previous = 0.0f;
        double sumSquares = 0.0;
        const int frames = 60 * 600;
        for (int frame = 0; frame < frames; ++frame) {
            const float aimed = hand.Aim(0.0f, kRange, frame * kFrame);
            // The error is a fraction of the full track, which is 2 * 4 = 8 units wide, so an aim
            // that is 0.4 off counts as 0.05.
            const float error = aimed / (2.0f * kRange);
            EXPECT_LE(std::abs(error), 2.5f * skill.aimError + 1e-6f);
            // A new value means a new draw. Frame 0 is left out because there is no earlier aim to
            // compare it with.
            changes += frame > 0 && aimed != previous ? 1 : 0;
            previous = aimed;
            errors.insert(aimed);
            sumSquares += static_cast<double>(error) * error;
        }
        // A skill without aim error must return the target exactly, so the set holds one value.
        // The redraw and spread checks below do not apply to it.
        if (skill.aimError == 0.0f) {
            EXPECT_EQ(errors, std::set<float>{0.0f});
            continue;
        }
        // Redrawn every aimHoldMin..aimHoldMax seconds, never per frame.
        EXPECT_LE(changes, static_cast<int>(600.0 / skill.aimHoldMin) + 1);
        EXPECT_GE(changes, static_cast<int>(600.0 / skill.aimHoldMax) - 1);
        // The target is 0, so the root mean square is the spread of the error. The margin is wide
        // because each draw is held for many frames, which leaves far fewer independent draws than
        // the 36000 frames suggest.
        EXPECT_NEAR(std::sqrt(sumSquares / frames), skill.aimError, skill.aimError * 0.25);
    }
    HumanHand hand;
    hand.Reset(SkillProfile::Named("novice"), 9);
    for (int frame = 0; frame < 600; ++frame) {
        // With the target on the edge itself, an error to the outside would leave the track unless
        // it were cut off at kRange.
        const float aimed = hand.Aim(kRange, kRange, frame * kFrame);
        EXPECT_LE(aimed, kRange) << "the aim stays on the track";
    }
}

TEST(HumanHand, SomeSpikedBallsAreNoticedLate) {
    for (const SkillProfile& skill : SkillProfile::All()) {
        SCOPED_TRACE(std::string(skill.name));
        HumanHand hand;
        hand.Reset(skill, 11);
        int late = 0;
        const int balls = 2000;
        for (int ball = 0; ball < balls; ++ball) {
            const double seen = ball * 10.0;
            // The answers come in the order of the ids passed in, so [0] belongs to the only ball.
            // Each ball has a new id and therefore its own draw.
            const bool atOnce = hand.Notice({static_cast<uint64_t>(ball)}, seen)[0];
            if (!atOnce) {
                ++late;
                // Asking again about the same ball must not draw again: it stays unnoticed until
                // lateDodgeSeconds after it was first seen, then is noticed from that moment on.
                EXPECT_FALSE(
                    hand.Notice({static_cast<uint64_t>(ball)}, seen + skill.lateDodgeSeconds - 0.01)[0]);
                EXPECT_TRUE(hand.Notice({static_cast<uint64_t>(ball)}, seen + skill.lateDodgeSeconds)[0]);
            }
        }
        // Over 2000 balls the standard deviation of the rate is at most about 0.011, so 0.03
        // leaves room for chance.
        EXPECT_NEAR(static_cast<double>(late) / balls, skill.lateDodgeChance, 0.03);
    }
}

TEST(HumanHand, ABallOutOfReachIsForgottenAndDrawnAgainWhenItComesBack) {
    HumanHand hand;
    SkillProfile always = SkillProfile::Named("novice");
    // A chance of 1 makes each draw come out late, so the result does not hang on the seed.
    always.lateDodgeChance = 1.0f;
    hand.Reset(always, 3);
    EXPECT_FALSE(hand.Notice({7}, 0.0)[0]);
    EXPECT_TRUE(hand.Notice({7}, always.lateDodgeSeconds)[0]);
    // An empty list says that no ball is in reach, which makes the hand drop what it knew about
    // ball 7. Without this call the ball would still count as noticed.
    EXPECT_TRUE(hand.Notice({}, 20.0).empty());
    EXPECT_FALSE(hand.Notice({7}, 20.0)[0]) << "seen afresh";
}

TEST(HumanHand, TheSameSeedPlaysTheSameHand) {
    const auto play = [](uint32_t seed) {
        HumanHand hand;
        hand.Reset(SkillProfile::Named("novice"), seed);
        std::vector<float> fingers;
        for (int frame = 0; frame < 1200; ++frame) {
            const double now = frame * kFrame;
            // The answer is not needed here. A new id every 90 frames brings in a fresh ball each
            // 1.5 s.
            hand.Notice({static_cast<uint64_t>(frame / 90)}, now);
            // Turns a track position into pixels: an aim of 2 gives (2 / 4 + 1) * 540 = 810.
            hand.Decide(
                now,
                (hand.Aim(std::sin(static_cast<float>(now)) * kRange, kRange, now) / kRange + 1.0f) * 540.0f);
            // There is no goal until the first decision is old enough, so the list is shorter than
            // the number of frames.
            if (const std::optional<float> goal = hand.Goal(now))
                fingers.push_back(hand.Slide(*goal, now, kWidth));
        }
        return fingers;
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7), play(8));
    // One argument differs in each comparison, so a seed that ignored any of the three would be
    // caught.
    EXPECT_NE(HumanHand::LevelSeed(7, 0, 1), HumanHand::LevelSeed(7, 0, 2));
    EXPECT_NE(HumanHand::LevelSeed(7, 0, 1), HumanHand::LevelSeed(7, 1, 1));
    EXPECT_NE(HumanHand::LevelSeed(7, 0, 1), HumanHand::LevelSeed(8, 0, 1));
}

TEST(SkillProfile, NamesTheSkillsThereAre) {
    EXPECT_EQ(SkillProfile::Names(), "novice|casual|expert");
    // The addresses are compared: a lookup by name hands out the shared profile, not a copy.
    EXPECT_EQ(&SkillProfile::Named("expert"), &SkillProfile::Expert());
    EXPECT_TRUE(SkillProfile::Expert().exact());
    EXPECT_FALSE(SkillProfile::Named("casual").exact());
    try {
        SkillProfile::Named("pro");
        ADD_FAILURE() << "accepted 'pro'";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "--skill: 'pro' is not one of novice|casual|expert");
    }
}

}  // namespace
}  // namespace sawfly
