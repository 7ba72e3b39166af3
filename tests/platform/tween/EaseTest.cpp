/*
 * Checks the easing curves by the properties they share, then pins a few exact values. A table
 * lists each family's in, out and in-out curves with flags for what holds in that family, and the
 * tests loop over it, so a new family is covered by adding a row.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace sf {
namespace {

// The two flags are separate because bounce stays between 0 and 1 yet goes back and forth on the
// way.
struct Family {
    const char* name;
    Ease in, out, inOut;
    bool staysInRange;  // no overshoot
    bool monotonic;
};

const Family kFamilies[] = {
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true, true},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true, true},
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true, true},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true, true},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false, false},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false, false},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true, false},
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Family& f : kFamilies) {
        for (Ease e : {f.in, f.out, f.inOut}) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
            EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
            // Times outside 0 to 1 are clamped, so even curves that overshoot end exactly on their
            // limits.
            EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
            EXPECT_EQ(ApplyEase(e, 2.0f), 1.0f);
        }
    }
}

TEST(Ease, FamiliesAreSymmetricAndContinuous) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(ApplyEase(f.inOut, 0.5f), 0.5f, 1e-4f);
        float previous = 0.0f;
        for (int i = 1; i <= 400; ++i) {
            const float t = static_cast<float>(i) / 400.0f;
            // The in curve is the out curve turned half a circle about the centre. For quad at t
            // 0.5, out gives 0.75, so in must give 1 - 0.75 = 0.25.
            EXPECT_NEAR(ApplyEase(f.in, t), 1.0f - ApplyEase(f.out, 1.0f - t), 1e-4f) << "t " << t;
            const float v = ApplyEase(f.inOut, t);
            // Small steps: no jumps anywhere, including the joins of the in-out halves.
            EXPECT_LT(std::abs(v - previous), 0.1f) << "t " << t;
            if (f.staysInRange) {
                EXPECT_GE(ApplyEase(f.out, t), 0.0f);
                EXPECT_LE(ApplyEase(f.out, t), 1.0f);
            }
            if (f.monotonic) {
                EXPECT_GE(v, previous) << "t " << t;
            }
            previous = v;
        }
    }
}

TEST(Ease, KnownValues) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    // Back curves leave the range on purpose: below 0 near the start of the in curve, above 1 near
    // the end of the out curve.
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
}  // namespace sf
