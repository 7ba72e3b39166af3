#pragma once

#include "platform/services/Haptics.h"

struct _SDL_Haptic;

namespace sf {

// Rumble on the first SDL haptic device, where one exists; without one, Play does nothing.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool available() const { return haptic_ != nullptr; }
    void Play(HapticImpact impact);
    // Length of a pulse; the browser's vibration uses the same.
    static int PulseMilliseconds(HapticImpact impact);

private:
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace sf
