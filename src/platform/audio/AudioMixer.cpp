/*
 * Mixes the playing voices into interleaved 16-bit stereo. Play adds a voice, Update and Stop find
 * it by id, and Mix advances each voice through its clip and removes those that have ended. One
 * mutex guards the voice list and the master volume callback, so control calls wait while a block
 * is mixed. Separately, one mixer at a time can be published through an atomic pointer.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sf {

namespace {
std::atomic<AudioMixer*> gAttached{nullptr};
}

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {}

AudioMixer::~AudioMixer() {
    Detach();
}

AudioMixer* AudioMixer::attached() {
    return gAttached.load();
}

void AudioMixer::Attach() {
    gAttached.store(this);
}

void AudioMixer::Detach() {
    // Clears the pointer only if it still names this mixer, so destroying an old one does not
    // detach its successor. The copy is needed because a failed exchange overwrites its first
    // argument.
    AudioMixer* self = this;
    gAttached.compare_exchange_strong(self, nullptr);
}

void AudioMixer::SetMasterVolume(std::function<float()> volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::move(volume);
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // 0 means that no voice was started. Empty clips are kept out because a looping voice in Mix
    // would take fmod by a length of 0.
    if (!clip || clip->frameCount() == 0)
        return 0;
    std::lock_guard lock(mutex_);
    Voice voice;
    voice.id = nextId_++;
    voice.clip = std::move(clip);
    voice.params = params;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::Update(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    // The position is left alone, so a new pitch or volume takes effect from the next Mix without
    // restarting the sound. An id that is gone changes nothing.
    for (Voice& v : voices_) {
        if (v.id == id)
            v.params = params;
    }
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    scratch_.assign(frames * 2, 0.0f);
    // The callback runs once per block with the mutex held, so it must not call back into the
    // locking methods of this mixer.
    float master = masterVolume_ ? masterVolume_() : 1.0f;
    master = std::isfinite(master) ? std::clamp(master, 0.0f, 1.0f) : 0.0f;
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.clip;
        const size_t length = clip.frameCount();
        // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output and pitch 1 advances by
        // 0.5. The lower pitch limit keeps the position moving forward.
        const double step =
            static_cast<double>(clip.sampleRate()) / outputRate_ * std::max(0.01f, v.params.pitch);
        const float gain = std::clamp(v.params.volume, 0.0f, 1.0f) * master;
        for (size_t f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.params.loop)
                    break;
                // Keeps the fraction, so the loop stays in time: in a clip of 100 frames, 100.5
                // becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            // Linear interpolation between neighbouring frames; the last frame holds (or wraps when looping).
            const size_t i0 = static_cast<size_t>(v.position);
            size_t i1 = i0 + 1;
            // At position 99.25 of 100 frames, i1 is 0 when looping; otherwise it is 99, and the
            // difference below is 0.
            if (i1 >= length)
                i1 = v.params.loop ? 0 : i0;
            const float t = static_cast<float>(v.position - static_cast<double>(i0));
            for (int c = 0; c < 2; ++c) {
                const float a = clip.Sample(i0, c);
                const float b = clip.Sample(i1, c);
                scratch_[f * 2 + static_cast<size_t>(c)] += (a + (b - a) * t) * gain;
            }
            v.position += step;
        }
    }
    // Done after the loop, because erasing inside it would invalidate the iteration.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.params.loop &&
                                            v.position >= static_cast<double>(v.clip->frameCount());
                                 }),
                  voices_.end());
    for (size_t i = 0; i < frames * 2; ++i) {
        // Voices are summed in float and limited only here, so a sum of 40000 becomes 32767
        // instead of wrapping to a negative value.
        out[i] = static_cast<int16_t>(std::clamp(std::lround(scratch_[i]), -32768L, 32767L));
    }
}

}  // namespace sf
