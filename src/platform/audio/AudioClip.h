#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/base/Asset.h"

namespace sf {

// A sound: 16-bit PCM samples, mono or stereo (interleaved), at `sampleRate` frames per second.
// Read from a RIFF/WAVE file or made in code.
class AudioClip : public Asset {
public:
    AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

    // Throws std::runtime_error naming the file for anything but 16-bit PCM, 1 or 2 channels.
    static std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& file);
    // Same, from the bytes of a WAV file; `name` appears in errors.
    static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<uint8_t>& bytes,
                                                   const std::string& name);
    // A mono sine tone of `hertz` for `seconds`, peak `amplitude` (0..1), with 5 ms fades at both ends
    // so it does not click.
    static std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f,
                                           int sampleRate = 44100);

    const std::vector<int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Sample frames (one sample per channel each).
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
    // Sample of `channel` at `frame`; a mono clip answers every channel.
    int16_t Sample(size_t frame, int channel) const {
        return samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel % channels_)];
    }

private:
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace sf
