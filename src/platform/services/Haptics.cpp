/*
 * Plays a pulse by recording it first and then passing it to the device, if one is set.
 */
#include "platform/services/Haptics.h"

#include "platform/base/Errors.h"

namespace sf {

void Haptics::Pulse(HapticImpact impact) {
    if (!enabled_)
        return;
    recorded_.push_back(impact);
    if (device_)
        CallGuarded("haptics device", [&] { device_(impact); });
}

}  // namespace sf
