#pragma once

#include <cstdint>
#include <random>

#include "platform/math/Color.h"

namespace sf {

// A seedable generator with the draws the game uses. The mapping from raw bits to values is ours
// (not <random>'s distributions, which differ between standard libraries), so a seed gives the same
// sequence on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (min > max is allowed and mirrors).
    float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Hue, saturation and value each drawn in its range (all in [0, 1]), alpha 1.
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                   float valueMax);

private:
    std::mt19937 engine_;
};

// A generator seeded from the milliseconds since the program started, as the roulette shuffle
// wants; uniform ints in [0, n). Game code takes its seed from the engine's SeedSource, which is
// the clock in normal play and repeatable in recorded and seeded runs.
class TickSeededRandom {
public:
    TickSeededRandom();
    explicit TickSeededRandom(uint32_t seed) : random_(seed) {}
    static uint32_t MillisecondsSinceStart();
    int Next(int exclusiveMax) { return random_.Range(0, exclusiveMax); }
    Random& generator() { return random_; }

private:
    Random random_;
};

}  // namespace sf
