/*
 * Opens a 16-bit stereo SDL output at the mixer's rate and lets SDL's audio thread pull samples
 * through a static callback; a zero device_ marks a failed open and turns Pause and the destructor
 * into no-ops.
 */
#include "platform/app/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"

namespace sf {

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Format and channel count are fixed by the mixer; SDL converts if the hardware differs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused, so this call starts the callbacks; mixer_ is already bound by
    // then.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Pause(bool paused) {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer asks Mix for 1024
    // frames.
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                       static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

}  // namespace sf
