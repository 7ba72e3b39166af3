#pragma once

#include <cstdint>
#include <string>

namespace sf {

class AudioMixer;

// SDL's audio output pulling 16-bit stereo frames from a mixer on SDL's audio thread. Opening can
// fail (no sound card): the game then plays silently.
class SdlAudioDevice {
public:
    // The mixer must outlive the device.
    explicit SdlAudioDevice(AudioMixer& mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() const { return device_ != 0; }
    // Why the device did not open; empty when it did.
    const std::string& error() const { return error_; }
    void Pause(bool paused);

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    AudioMixer& mixer_;
    uint32_t device_ = 0;
    std::string error_;
};

}  // namespace sf
