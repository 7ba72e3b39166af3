#pragma once

namespace sf {

// Easing curves of a tween: how the fraction of the duration played maps to the fraction of the
// change applied. Back and Elastic overshoot (values slightly outside 0..1 mid-way).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The tweens' ease when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` in [0, 1] (clamped); every curve gives exactly 0 at 0 and exactly 1 at 1.
float ApplyEase(Ease ease, float t);

}  // namespace sf
