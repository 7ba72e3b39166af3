/*
 * Opens the first haptic device and plays fixed pulses on it, with a null haptic_ as the one sign
 * that rumble is unavailable.
 */
#include "platform/app/SdlRumble.h"

#include <SDL.h>

namespace sf {

SdlRumble::SdlRumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return;
    if (SDL_NumHaptics() > 0)
        haptic_ = SDL_HapticOpen(0);
    // A device that cannot rumble is closed again, so a non-null haptic_ is ready to play.
    if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

SdlRumble::~SdlRumble() {
    if (haptic_ != nullptr)
        SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

int SdlRumble::PulseMilliseconds(HapticImpact impact) {
    return impact == HapticImpact::Light ? 20 : impact == HapticImpact::Medium ? 35 : 50;
}

void SdlRumble::Play(HapticImpact impact) {
    if (haptic_ == nullptr)
        return;
    // SDL takes strength from 0 to 1; Light gives 0.3 for 20 ms.
    const float strength = impact == HapticImpact::Light    ? 0.3f
                           : impact == HapticImpact::Medium ? 0.6f
                                                            : 1.0f;
    SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(PulseMilliseconds(impact)));
}

}  // namespace sf
