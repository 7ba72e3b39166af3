/*
 * Makes 16-bit clips from WAV data or from a computed sine. FromWav loads the whole file and
 * passes it to FromWavBytes, which walks the chunks until it reaches the samples; Tone fills its
 * own buffer. Both paths end in the constructor, which checks channels and sample rate and so
 * holds the limits for clips from any source.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sf {

namespace {

// Puts the value together byte by byte, lowest first as WAV stores it, so neither the machine's
// byte order nor the alignment of p matters.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    if (channels_ < 1 || channels_ > 2)
        throw std::invalid_argument("audio clips have 1 or 2 channels");
    if (sampleRate_ < 1000 || sampleRate_ > 192000)
        throw std::invalid_argument("audio clip sample rate out of range");
    // Drops an incomplete last frame: 5 stereo samples become 4. The channel check has to come
    // first, since 0 channels would divide by zero here.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read sound '" + file.string() + "'");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = FromWavBytes(bytes, file.string());
    clip->SetAssetName(file.stem().string());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<uint8_t>& bytes,
                                                   const std::string& name) {
    auto fail = [&](const std::string& why) { return std::runtime_error("sound '" + name + "': " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw fail("not a RIFF/WAVE file");
    }
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = ReadU32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap,
        // whereas adding an arbitrary size to body could.
        if (size > bytes.size() - body)
            throw fail("chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                throw fail("format chunk too short");
            if (ReadU16(chunk + 8) != 1)
                throw fail("only PCM is supported");
            channels = ReadU16(chunk + 10);
            // A rate too large for int comes out negative and is then refused by the constructor's
            // range check.
            rate = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                throw fail("data before the format chunk");
            if (bits != 16)
                throw fail("only 16-bit samples are supported, not " + std::to_string(bits));
            if (channels < 1 || channels > 2)
                throw fail("only mono and stereo are supported");
            // The first data chunk ends the search. An odd byte at its end is left out by the
            // division.
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<int16_t>(ReadU16(bytes.data() + body + i * 2));
            }
            try {
                return std::make_shared<AudioClip>(std::move(samples), channels, rate);
            } catch (const std::invalid_argument& e) {
                // Turned into a runtime_error so that the message names the sound like the others.
                throw fail(e.what());
            }
        }
        // Chunks are padded to even length, and the padding is not counted in the size: a 17-byte
        // chunk at 12 is followed by one at 12 + 8 + 17 + 1 = 38.
        at = body + size + (size & 1u);
    }
    throw fail("no data chunk");
}

std::shared_ptr<AudioClip> AudioClip::Tone(float hertz, float seconds, float amplitude, int sampleRate) {
    const size_t frames = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    // 5 ms in frames, rounded down: 220 at 44100.
    const size_t fade = static_cast<size_t>(0.005f * static_cast<float>(sampleRate));
    std::vector<int16_t> samples(frames);
    const double step = 2.0 * 3.14159265358979323846 * hertz / sampleRate;
    for (size_t i = 0; i < frames; ++i) {
        double envelope = 1.0;
        if (i < fade)
            envelope = static_cast<double>(i) / static_cast<double>(fade);
        // Tested second, so in a tone too short for both fades the fade-out wins where they
        // overlap.
        if (frames - i < fade)
            envelope = static_cast<double>(frames - i) / static_cast<double>(fade);
        // Amplitude 1 peaks at 32767, the largest 16-bit value; a larger amplitude would not fit.
        samples[i] = static_cast<int16_t>(
            std::lround(std::sin(step * static_cast<double>(i)) * envelope * amplitude * 32767.0));
    }
    return std::make_shared<AudioClip>(std::move(samples), 1, sampleRate);
}

}  // namespace sf
