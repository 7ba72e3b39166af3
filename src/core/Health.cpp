/*
 * Changes the owner's life count before calling its reaction, which therefore sees the new value:
 * from 3 lives, LoseLife sets 2 and then calls the owner.
 */
#include "core/Health.h"

namespace sawfly {

SF_REGISTER(Health, type) {}

void Health::OnStart() {
    HealthInfo = GetComponent<IHealthToolKit>();
}

int32_t Health::LoseLife() {
    IHealthToolKit* owner = HealthInfo.Get();
    if (owner == nullptr) {
        return 0;
    }
    owner->SetLives(owner->Lives() - 1);
    return owner->LoseLife();
}

int32_t Health::RecoverLife() {
    IHealthToolKit* owner = HealthInfo.Get();
    if (owner == nullptr) {
        return 0;
    }
    owner->SetLives(owner->Lives() + 1);
    return owner->RecoverLife();
}

}  // namespace sawfly
