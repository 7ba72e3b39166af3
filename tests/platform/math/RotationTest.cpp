/*
 * Checks the rotation, angle, vector and colour helpers against fixed conventions and round trips.
 * Euler angles are in degrees. Where several angle triples describe one rotation, the tests
 * compare the rotations by the angle between them instead of comparing the numbers. Exact equality
 * is used where a helper must return a precise value, such as a target reached or a zero vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/string_cast.hpp>

#include "platform/math/Color.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

namespace sf {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    // Compares component by component with the tolerance included. A NaN fails, since a comparison
    // with NaN is false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

TEST(EulerConvention, AxesAndOrder) {
    // Left-handed frame (+z forward, +y up, +x right): positive yaw turns forward to the right,
    // positive pitch turns it down, positive roll turns up to the left.
    EXPECT_TRUE(Near(EulerToQuaternion({0, 90, 0}) * kForward, kRight, 1e-6f));
    EXPECT_TRUE(Near(EulerToQuaternion({90, 0, 0}) * kForward, -kUp, 1e-6f));
    EXPECT_TRUE(Near(EulerToQuaternion({0, 0, 90}) * kUp, -kRight, 1e-6f));
    // z, then x, then y.
    const glm::vec3 e(30, 50, 70);
    // In a quaternion product the rightmost factor acts first, so this applies z, then x, then y.
    const glm::quat composed =
        EulerToQuaternion({0, e.y, 0}) * EulerToQuaternion({e.x, 0, 0}) * EulerToQuaternion({0, 0, e.z});
    EXPECT_LT(AngleBetween(EulerToQuaternion(e), composed), 1e-3f);
}

TEST(EulerRoundTrip, CanonicalAnglesComeBack) {
    // These pitches lie within 90 degrees of level, written as 0..90 or 270..360, so each triple
    // has one canonical form. A pitch of 100 would not fit here: it is the same rotation as (80,
    // 180, 180). The tolerance is loose because near the poles a tiny rounding error moves yaw and
    // roll a lot.
    const glm::vec3 cases[] = {{0, 0, 0},      {10, 20, 30},   {45, 135, 225},  {80, 359, 1},
                               {280, 90, 180}, {300, 10, 350}, {89.9f, 12, 34}, {270.1f, 200, 100}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = QuaternionToEuler(EulerToQuaternion(e));
        EXPECT_TRUE(Near(back, e, 0.05f)) << "from " << glm::to_string(e);
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

TEST(EulerRoundTrip, AnyAnglesGiveTheSameRotation) {
    // Out-of-range angles and both gimbal poles, where yaw and roll share one axis.
    const glm::vec3 cases[] = {{90, 0, 0},    {90, 30, 40},    {-90, 30, 40},   {270, 10, 0},    {90, 0, 90},
                               {-90, 180, 5}, {89.999f, 5, 5}, {720, -30, 400}, {-45, -45, -45}, {180, 0, 0}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = EulerToQuaternion(e);
        const glm::vec3 back = QuaternionToEuler(q);
        // The numbers may differ while the rotation is the same: (720, -30, 400) equals (0, 330,
        // 40).
        EXPECT_LT(AngleBetween(EulerToQuaternion(back), q), 0.02f)
            << glm::to_string(e) << " -> " << glm::to_string(back);
    }
    // At a pole the roll is folded into the yaw.
    EXPECT_FLOAT_EQ(QuaternionToEuler(EulerToQuaternion({90, 30, 40})).z, 0.0f);
}

TEST(LookRotation, ForwardAndUp) {
    struct Case {
        glm::vec3 forward, up;
    };
    // Besides plain directions, the cases cover a forward that is not of unit length and one
    // parallel to up, where up cannot settle the roll.
    const Case cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                          {{1, 2, 3}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}}, {{0, -3, 0}, {0, 1, 0}},
                          {{2, 0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        const glm::quat q = LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * kForward, NormalizeSafe(c.forward), 1e-5f));
        EXPECT_NEAR(glm::dot(q * kUp, q * kForward), 0.0f, 1e-5f);
        // The resulting up must lean towards the wanted one. With a parallel forward the dot
        // product is about 0, hence the small negative allowance.
        EXPECT_GE(glm::dot(q * kUp, c.up), -1e-5f);
    }
    // A zero forward gives no direction and yields the identity; the quaternion is written w
    // first.
    EXPECT_EQ(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
}

TEST(ShortestWay, DeltaAngleAndTargets) {
    struct Case {
        float from, to, delta;
    };
    // An exact half turn comes out as +180, and full turns drop out, so 720 to 0 is no movement.
    const Case cases[] = {{0, 90, 90},    {0, 270, -90}, {350, 10, 20},
                          {10, 350, -20}, {0, 180, 180}, {720, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
    }
    // The target is the start plus the shortest delta and is not wrapped: 350 + 20 = 370, 0 - 90 =
    // -90 and 10 - 20 = -10. Plain interpolation then takes the short way round.
    EXPECT_TRUE(Near(ShortestEulerTarget({350, 0, 10}, {10, 270, 350}), {370, -90, -10}, 1e-4f));
    const glm::quat from = EulerToQuaternion({0, 0, 0});
    const glm::quat to = EulerToQuaternion({0, 90, 0});
    EXPECT_NEAR(AngleBetween(RotateTowards(from, to, 30), from), 30.0f, 1e-2f);
    // A step of 120 exceeds the 90 degrees left, so the target itself is returned without
    // overshoot.
    EXPECT_EQ(RotateTowards(from, to, 120), to);
}

TEST(NormalizeSafe, ThresholdAndDivision) {
    // A vector this short counts as zero, while one about twice as long is still normalised.
    EXPECT_EQ(NormalizeSafe(glm::vec3(0.000009f, 0, 0)), glm::vec3(0.0f));
    EXPECT_EQ(NormalizeSafe(glm::vec3(0.00002f, 0, 0)), glm::vec3(1, 0, 0));
    const glm::vec3 v(3, 4, 12);
    // The length is 13. Exact equality asks for a division per component; multiplying by 1/13
    // could differ in the last bit.
    EXPECT_EQ(NormalizeSafe(v), glm::vec3(3.0f / 13.0f, 4.0f / 13.0f, 12.0f / 13.0f));
    EXPECT_EQ(NormalizeSafe(glm::vec2(0, 0)), glm::vec2(0.0f));
}

TEST(Colors, ByteAndFloatConversions) {
    const Color32 c(255, 128, 0, 64);
    EXPECT_EQ(Color32::FromRGBA(c.ToRGBA()), c);
    // Red is in the highest byte and alpha in the lowest: 64 is 0x40.
    EXPECT_EQ(c.ToRGBA(), 0xFF800040u);
    EXPECT_EQ(c.ToColor().ToColor32(), c);
    // Floats outside 0..1 are clamped, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToColor32(), Color32(255, 0, 128, 255));
}

TEST(Colors, HsvRoundTripAndNoClamping) {
    const Color cases[] = {{1, 0, 0}, {0, 1, 0},          {0, 0, 1},
                           {1, 1, 0}, {0.2f, 0.4f, 0.6f}, {0.5f, 0.5f, 0.5f}};
    for (const Color& rgb : cases) {
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, rgb.b, 1e-5f);
    }
    // By default a value above 1 survives the conversion; passing false clamps it to 1.
    EXPECT_FLOAT_EQ(Color::HSVToRGB(0, 0, 2.0f).r, 2.0f);
    EXPECT_FLOAT_EQ(Color::HSVToRGB(0, 0, 2.0f, false).r, 1.0f);
}

}  // namespace
}  // namespace sf
