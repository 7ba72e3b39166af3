/*
 * Turns a component's clip settings into voices of the attached mixer, which is looked up afresh
 * on each call. The source itself keeps only voice ids: one for the main clip, where 0 means none,
 * and a list for the layered one-shots. Each frame hook pushes the current settings to the main
 * voice, and disabling stops both kinds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace sf {

SF_REGISTER(AudioSource, type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    AudioMixer* mixer = AudioMixer::attached();
    if (mixer != nullptr && main_ != 0)
        mixer->Stop(main_);
    main_ = 0;
    // Recorded even when a mixer is attached, because isPlaying() answers from it whenever there
    // is none.
    silentPlaying_ = clip != nullptr;
    if (mixer != nullptr)
        main_ = mixer->Play(clip, Params());
}

void AudioSource::Stop() {
    silentPlaying_ = false;
    AudioMixer* mixer = AudioMixer::attached();
    if (mixer == nullptr)
        return;
    if (main_ != 0)
        mixer->Stop(main_);
    for (AudioMixer::VoiceId id : oneShots_)
        mixer->Stop(id);
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
    AudioMixer* mixer = AudioMixer::attached();
    if (mixer == nullptr || !oneShot)
        return;
    // Forget finished one-shots so the list stays short.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [mixer](AudioMixer::VoiceId id) { return !mixer->IsPlaying(id); }),
                    oneShots_.end());
    // One-shots never loop, and OnFrame() does not update them, so these values stay fixed: volume
    // 0.5 with volumeScale 0.5 gives 0.25.
    AudioMixer::VoiceParams params{volume * volumeScale, pitch, false};
    // An id of 0 means no voice started, leaving nothing for Stop() to track.
    if (AudioMixer::VoiceId id = mixer->Play(std::move(oneShot), params))
        oneShots_.push_back(id);
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = AudioMixer::attached();
    if (mixer == nullptr)
        return silentPlaying_;
    return main_ != 0 && mixer->IsPlaying(main_);
}

void AudioSource::OnStart() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnFrame() {
    AudioMixer* mixer = AudioMixer::attached();
    if (mixer != nullptr && main_ != 0)
        mixer->Update(main_, Params());
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace sf
