#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sf {

// Mixes the playing voices into interleaved 16-bit stereo at `outputRate`, scaled by each voice's
// volume and by the master volume. Thread-safe: sources start and stop voices on the main thread
// while the audio device pulls Mix() from its own. Without a device (headless, tests) nothing pulls
// and Mix() can be called on demand.
//
// AudioSource components reach the mixer that is attached (at most one at a time; the host attaches
// its mixer, tests theirs); with none attached they play silently.
class AudioMixer {
public:
    using VoiceId = uint64_t;
    struct VoiceParams {
        float volume = 1.0f;  // 0..1
        float pitch = 1.0f;   // playback speed, > 0
        bool loop = false;
    };

    explicit AudioMixer(int outputRate = 48000);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static AudioMixer* attached();
    // Makes this mixer the one sources play into (detached again on destruction).
    void Attach();
    void Detach();

    // Master volume in 0..1, read once per Mix() call (the host passes the services' volume).
    void SetMasterVolume(std::function<float()> volume);

    // 0 when `clip` is empty.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Update(VoiceId voice, const VoiceParams& params);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    size_t voiceCount() const;

    // Fills `frames` stereo frames (2 * frames samples); finished voices are dropped.
    void Mix(int16_t* out, size_t frames);
    int outputRate() const { return outputRate_; }

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0.0;  // in clip frames
    };
    int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    std::function<float()> masterVolume_;
    VoiceId nextId_ = 1;
};

}  // namespace sf
