/*
 * Synthesizes the game's short sound effects from formulas instead of loading recordings. Get
 * registers a builder for the "sfx" prefix and asks the asset registry for the clip; the builder
 * calls Build, which picks a waveform by name. Render samples that waveform into floats with faded
 * ends, and Clip scales them to 16-bit mono. Melody is a layer over Render for the effects made of
 * several notes.
 */
#include "content/game/FeelSounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/AssetRegistry.h"

namespace sf {
SF_ASSET_KIND(AudioClip, "audio clip")
}

namespace sawfly {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Samples of `seconds` from `wave(t, u)` (t: seconds, u: 0..1 through the clip), peak 1, with
// short fades so nothing clicks.
std::vector<float> Render(float seconds, const std::function<float(float, float)>& wave,
                          float fade = 0.004f) {
    // The fraction of a sample is dropped, so the clip is never longer than `seconds`.
    const size_t count = static_cast<size_t>(seconds * static_cast<float>(FeelSounds::kSampleRate));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(FeelSounds::kSampleRate);
        // The gain climbs from 0 over the first `fade` seconds and falls likewise at the end: with
        // 0.004 s, the gain at 0.001 s is 0.25. A fade of 0 leaves the samples as they are, which
        // a looping clip needs, and avoids dividing by zero.
        float gain = 1.0f;
        if (fade > 0.0f)
            gain = std::fmin(1.0f, std::fmin(t / fade, (seconds - t) / fade));
        out[i] = wave(t, t / seconds) * gain;
    }
    return out;
}

sf::AssetRef<sf::AudioClip> Clip(const std::vector<float>& wave, float volume) {
    std::vector<int16_t> samples(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        // Overlapping notes and summed partials can exceed 1, so the value is limited before
        // conversion; beyond the 16-bit range it would not fit the sample type.
        const float v = std::fmax(-1.0f, std::fmin(1.0f, wave[i] * volume));
        samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return std::make_shared<sf::AudioClip>(std::move(samples), 1, FeelSounds::kSampleRate);
}

// Takes the phase in cycles, not radians, and runs from -1 to 1 once per cycle, crossing zero at
// whole phases.
float Saw(float phase) {
    return 2.0f * (phase - std::floor(phase + 0.5f));
}
// Phase in cycles as well: high for the first half of each cycle, low for the second.
float Square(float phase) {
    return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
}

// A cheap deterministic noise source (xorshift), so every build of a clip is the same.
struct Noise {
    // Must not be zero: the shifts and xors would then yield zero for ever.
    uint32_t state = 0x9e3779b9u;
    float operator()() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Notes of `step` seconds each, a soft pluck per note.
std::vector<float> Melody(const std::vector<float>& hertz, float step, float ring) {
    // The last note starts after size - 1 steps and rings out in full: three notes at 0.07 s with
    // a ring of 0.25 s last 0.39 s. The list needs at least one note, since the unsigned size - 1
    // would wrap on an empty one.
    const float seconds = step * static_cast<float>(hertz.size() - 1) + ring;
    return Render(seconds, [&](float t, float) {
        float sum = 0.0f;
        for (size_t n = 0; n < hertz.size(); ++n) {
            // Time since this note began. Notes overlap when `ring` is longer than `step`, so
            // those sounding at t are added up.
            const float local = t - step * static_cast<float>(n);
            if (local < 0.0f || local > ring)
                continue;
            // A 5 ms rise keeps the note's start from clicking; the exponential then lets it die
            // away.
            const float envelope = std::exp(-local * 6.0f) * std::fmin(1.0f, local / 0.005f);
            sum += envelope *
                   (std::sin(kTwoPi * hertz[n] * local) + 0.3f * std::sin(kTwoPi * 2.0f * hertz[n] * local));
        }
        return sum * 0.7f;
    });
}

}  // namespace

sf::AssetRef<sf::AudioClip> FeelSounds::Build(const std::string& name) {
    if (name == "buzz") {
        // 0.5 s holds whole cycles of both partials and of the wobble, so the loop is seamless.
        return Clip(Render(
                        0.5f,
                        [](float t, float) {
                            // In 0.5 s the wobble makes 4 cycles and the partials 55 and 83. The
                            // wobble swings between 0.6 and 1.0, so the mix stays within peak 1.
                            // Changing the length or a frequency must keep these counts whole.
                            const float wobble = 0.8f + 0.2f * std::sin(kTwoPi * 8.0f * t);
                            return wobble * (0.6f * Saw(110.0f * t) + 0.4f * Saw(166.0f * t));
                        },
                        0.0f),
                    0.25f);
    }
    if (name == "cut") {
        // A fresh generator per build starts from the same seed, so the cut sounds the same each
        // time it is built.
        Noise noise;
        return Clip(Render(0.22f,
                           [&](float t, float u) {
                               const float hertz = 900.0f - 700.0f * u;
                               const float body = std::sin(kTwoPi * hertz * t) * (1.0f - u);
                               // The noise dies off exponentially, giving a sharp attack, while
                               // the tone fades in a straight line and lasts to the end.
                               return (0.55f * noise() * std::exp(-t * 18.0f) + 0.6f * body);
                           }),
                    0.8f);
    }
    if (name == "good")
        return Clip(Melody({523.25f, 659.25f, 783.99f}, 0.07f, 0.25f), 0.6f);
    if (name == "harmful") {
        return Clip(
            Render(0.35f,
                   [](float t, float u) { return Square((220.0f - 120.0f * u) * t) * (1.0f - u) * 0.6f; }),
            0.6f);
    }
    if (name == "propeller") {
        return Clip(Render(0.45f,
                           [](float t, float u) {
                               // A falling whine: the phase integrates 700 Hz down to 150 Hz.
                               const float phase = 700.0f * t - 550.0f * u * t * 0.5f;
                               // The saw runs on half the phase, so it stays an octave below the
                               // sine as both fall.
                               return std::sin(kTwoPi * phase) * (1.0f - u) +
                                      0.3f * Saw(phase * 0.5f) * (1.0f - u);
                           }),
                    0.6f);
    }
    if (name == "tube") {
        return Clip(Render(0.2f,
                           [](float t, float u) {
                               // The factor 0.5 comes from integrating a linear sweep: the pitch
                               // is 400 + 800u Hz and rises from 400 to 1200 Hz. Multiplying the
                               // swept pitch by t directly would make it rise twice as fast.
                               const float phase = 400.0f * t + 800.0f * u * t * 0.5f;
                               return std::sin(kTwoPi * phase) * (1.0f - u * 0.5f);
                           }),
                    0.6f);
    }
    if (name == "complete")
        return Clip(Melody({523.25f, 659.25f, 783.99f, 1046.5f}, 0.12f, 0.5f), 0.7f);
    if (name == "gameover")
        return Clip(Melody({392.0f, 329.63f, 261.63f, 196.0f}, 0.2f, 0.6f), 0.7f);
    if (name == "tap") {
        return Clip(
            Render(
                0.04f, [](float t, float u) { return std::sin(kTwoPi * 1500.0f * t) * (1.0f - u); }, 0.002f),
            0.5f);
    }
    if (name == "star1" || name == "star2" || name == "star3") {
        // A bell-like ping per star, rising through a major triad: G5, B5, D6.
        const float hertz = name == "star1" ? 783.99f : (name == "star2" ? 987.77f : 1174.66f);
        return Clip(Render(0.3f,
                           [hertz](float t, float) {
                               // A 4 ms rise and then an exponential decay. The partial at 2.76
                               // times the pitch is not a harmonic, which gives the metallic
                               // colour, and its own faster decay leaves a purer tone behind.
                               const float ring = std::exp(-t * 11.0f) * std::fmin(1.0f, t / 0.004f);
                               return ring *
                                      (std::sin(kTwoPi * hertz * t) +
                                       0.35f * std::sin(kTwoPi * 2.76f * hertz * t) * std::exp(-t * 20.0f));
                           }),
                    0.55f);
    }
    // An unknown name, the empty one included, throws and does not yield a silent clip.
    throw sf::AssetError("audio clip 'sfx:" + name + "': no such sound effect");
}

void FeelSounds::Register() {
    sf::AssetRegistry::AddBuilder<sf::AudioClip>("sfx",
                                                 [](const std::string& params) { return Build(params); });
}

sf::AssetRef<sf::AudioClip> FeelSounds::Get(const std::string& name) {
    // Registering before the lookup means callers need no setup call of their own.
    Register();
    return sf::AssetRegistry::Get<sf::AudioClip>("sfx:" + name);
}

}  // namespace sawfly
