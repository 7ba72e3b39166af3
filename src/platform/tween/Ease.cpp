/*
 * Turns the fraction of a tween's time played into the fraction of its change to apply. ApplyEase
 * settles both ends first, then evaluates one formula per curve, with helpers for Elastic and
 * Bounce. Out curves mirror their In curve as 1 - f(1 - t), and InOut curves join a half-size In
 * and Out at t = 0.5. Nothing is kept between calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace sf {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Overshoot of the Back curves (about 10 % past the target).
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Arcs after the first shift t to their own centre and add the height of their lowest point, so
// neighbours meet at 1. At t = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
float OutBounce(float t) {
    // Four parabolic arcs of shrinking height, the last one landing at 1.
    constexpr float kHeight = 7.5625f;
    constexpr float kWidth = 2.75f;
    if (t < 1.0f / kWidth) {
        return kHeight * t * t;
    }
    if (t < 2.0f / kWidth) {
        t -= 1.5f / kWidth;
        return kHeight * t * t + 0.75f;
    }
    if (t < 2.5f / kWidth) {
        t -= 2.25f / kWidth;
        return kHeight * t * t + 0.9375f;
    }
    t -= 2.625f / kWidth;
    return kHeight * t * t + 0.984375f;
}

// At t = 1 the sine's angle is -0.75 * kPeriod, a negative quarter turn, so the result is 1. At t
// = 0 it is about -0.0005 rather than 0, which ApplyEase's early return hides.
float InElastic(float t) {
    constexpr float kPeriod = (2.0f * kPi) / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kPeriod);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // Needed for exact ends, not just for clamping: InExpo's formula would give 2^-10, about
    // 0.001, at t = 0.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBackOvershoot + 1.0f) * u - kBackOvershoot);
        // Each half runs s from 0 to 1 at the outer end inwards; at t = 0.25, s is 0.5 and the
        // result about -0.1.
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float s = 2.0f * t;
                return 0.5f * s * s * ((kBackOvershootInOut + 1.0f) * s - kBackOvershootInOut);
            }
            const float s = 2.0f * u;
            return 1.0f - 0.5f * s * s * ((kBackOvershootInOut + 1.0f) * s - kBackOvershootInOut);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1.0f - InElastic(u);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * InElastic(2.0f * t) : 1.0f - 0.5f * InElastic(2.0f * u);
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    // Reached only by a value that names no enumerator, which then plays as Linear.
    return t;
}

}  // namespace sf
