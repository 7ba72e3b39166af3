#pragma once

#include <cstdint>

#include "core/IHealthToolKit.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Turns a lost or regained life into a change of the owner's Lives followed by the owner's
// reaction. The owner is the IHealthToolKit on the same object, found once in the start hook.
// Neither clamps nor reports; before the start hook, or without an owner, it does nothing.
class Health : public sf::Component {
    SF_COMPONENT(Health, sf::Component)

    void OnStart() override;
    // Lives - 1, then the owner's LoseLife(); returns what that returns (0 without an owner).
    int32_t LoseLife();
    // Lives + 1, then the owner's RecoverLife(); returns what that returns (0 without an owner).
    int32_t RecoverLife();

private:
    sf::Ref<IHealthToolKit> HealthInfo;
};

}  // namespace sawfly
