/*
 * Forwards hits and recoveries to the Health found on the player's object, and turns the player's
 * life count into the index of the propeller to change. The animation methods read Lives when
 * called, so the count must already be updated by then. Without a player each of these calls does
 * nothing.
 */
#include "actors/Drone.h"

#include "actors/DroneTilt.h"
#include "actors/PlayerScript.h"
#include "core/Health.h"
#include "platform/render/Animation.h"

namespace sawfly {

SF_REGISTER(Drone, type) {
    type.Field("PS", &Drone::PS).Field("PropellerObjects", &Drone::PropellerObjects);
    AddFields(type);
    type.Field("KillingPoints", &Drone::killingPoints_)
        .Operation("AttemptAKill", &Drone::AttemptAKill)
        .Operation("Recover", &Drone::Recover)
        .Operation("DeathAnimation", &Drone::DeathAnimation)
        .Operation("HealthRecoverAnimation", &Drone::HealthRecoverAnimation)
        .Operation("DeathAnimationCallback", &Drone::DeathAnimationCallback);
}

namespace {

// One null result covers both a missing player and a player without Health, so callers need a
// single test.
Health* HealthOf(const sf::Ref<PlayerScript>& player) {
    PlayerScript* owner = player.Get();
    return owner != nullptr ? owner->GetComponent<Health>() : nullptr;
}

// The propeller object of life index `index`, or nullptr when the index is outside the list (lives
// driven below 0 by a hit after game over) or the entry is empty.
sf::SceneObject* PropellerAt(const std::vector<sf::Ref<sf::SceneObject>>& propellers, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= propellers.size()) {
        return nullptr;
    }
    return propellers[static_cast<size_t>(index)].Get();
}

}  // namespace

void Drone::AttemptAKill() {
    if (Health* health = HealthOf(PS)) {
        health->LoseLife();
    }
}

void Drone::Recover() {
    if (Health* health = HealthOf(PS)) {
        health->RecoverLife();
    }
}

void Drone::DeathAnimation() {
    PlayerScript* player = PS.Get();
    if (player == nullptr) {
        return;
    }
    // The count after the loss is the index of the lost life: falling from 3 to 2 puts out entry
    // 2, the third propeller.
    const int32_t lives = player->Lives();
    if (sf::SceneObject* propeller = PropellerAt(PropellerObjects, lives)) {
        if (IDeathAnimation* animation = propeller->GetComponent<IDeathAnimation>()) {
            animation->DeathAnimation();
        }
    }
    sf::Animation* clip = deathClip();
    // A clip takes the place of both the shake and the direct GameOver below;
    // DeathAnimationCallback is the way to GameOver in that case.
    if (clip != nullptr) {
        clip->Play();
        return;
    }
    if (lives <= 0) {
        player->GameOver();
    } else if (DroneTilt* tilt = GetComponent<DroneTilt>()) {
        // Forced, because a tilt that still owns the drone would otherwise refuse the shake.
        tilt->Tilt(TiltType::SHAKE, true);
    }
}

void Drone::HealthRecoverAnimation() {
    PlayerScript* player = PS.Get();
    if (player == nullptr) {
        return;
    }
    // Rising from 2 to 3 restores entry 2, the same one that the fall from 3 to 2 put out.
    if (sf::SceneObject* propeller = PropellerAt(PropellerObjects, player->Lives() - 1)) {
        if (IHealthRecoverAnimation* animation = propeller->GetComponent<IHealthRecoverAnimation>()) {
            animation->HealthRecoverAnimation();
        }
    }
    if (sf::Animation* clip = recoverClip()) {
        clip->Play();
    }
}

void Drone::DeathAnimationCallback() {
    if (PlayerScript* player = PS.Get()) {
        player->GameOver();
    }
}

}  // namespace sawfly
