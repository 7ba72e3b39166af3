#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace sf {

// Plays its clip through the attached mixer (see AudioMixer). volume 0..1, pitch is the playback
// speed (1 = as recorded). Play() restarts the clip from the beginning; PlayOneShot() layers another
// clip over whatever plays, at volume * volumeScale. Stop() silences everything this source started.
// Changes to volume, pitch and loop reach the playing clip at the next frame hook. Disabling or
// destroying the source stops its sounds.
class AudioSource : public Component {
    SF_COMPONENT(AudioSource, Component)

    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale = 1.0f);
    // The main clip is still playing. Without a mixer: Play() was called since the last Stop().
    bool isPlaying() const;

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    AudioMixer::VoiceParams Params() const { return {volume, pitch, loop}; }
    AudioMixer::VoiceId main_ = 0;
    std::vector<AudioMixer::VoiceId> oneShots_;
    bool silentPlaying_ = false;
};

}  // namespace sf
