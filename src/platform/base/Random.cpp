/*
 * Turns raw 32-bit engine output into floats, ints and colours with its own arithmetic, and
 * measures the milliseconds that seed a default TickSeededRandom.
 */
#include "platform/base/Random.h"

#include <chrono>

namespace sf {
namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

}  // namespace

float Random::Value() {
    // 24 bits: every value is exactly representable and 1 is reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // Returns before drawing, so an empty range leaves the sequence where it was.
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Lemire's multiply-shift; the bias is below 2^-32 per value for the spans the game uses.
    const uint64_t scaled = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    // With min 5 and max 8 the span is 3; a raw draw of 0x80000000 scales to 1 and gives 6.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(scaled));
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    // Separate statements fix the order of the draws; as call arguments they could be evaluated in
    // any order.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = 1.0f;
    return c;
}

uint32_t TickSeededRandom::MillisecondsSinceStart() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - kProgramStart)
                                     .count());
}

TickSeededRandom::TickSeededRandom() : random_(MillisecondsSinceStart()) {}

}  // namespace sf
