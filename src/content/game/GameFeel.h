#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/base/Asset.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sf {
class AudioSource;
class Button;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace sf

namespace sawfly {

class GameController;
class PlayerScript;

// How the game sounds and shakes, on one persistent object made at start-up. It listens to the
// game events, the blade's cuts, the player's lives, the multiplier and every button's clicks, so
// the components it reacts to need no knowledge of it:
//   saw buzz      looping while the state is PLAYING
//   cut           an enemy cut: sound, a burst of particles where it was, a short camera shake
//   good/harmful  a good or a harmful collectable taken by the blade or the player
//   propeller     a life lost: sound, particles at the player, a stronger shake
//   tube          the multiplier went up
//   star          each star the stars screen counts in, a step higher per star
// Lives and multiplier sound only while the state is PLAYING; changes at other times are noted
// silently.
//   complete / game over, and a tap for every button click
// All sounds play through AudioSources, so the master volume (the HUD's sound toggle) rules them.
class GameFeel : public sf::Component {
    SF_COMPONENT(GameFeel, sf::Component)

    // Camera shake: offset amplitude in world units at its start, and its length in seconds
    // (unscaled time, so a shake still ends while the game is paused or over).
    float cutShake = 0.12f;
    float lifeShake = 0.35f;
    float shakeSeconds = 0.25f;
    // Particles per burst.
    int32_t cutParticles = 24;
    int32_t lifeParticles = 40;

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

    // Sound, particles and shake of one moment, at `where` (world).
    void Cut(glm::vec3 where);
    void LifeLost(glm::vec3 where);
    void Shake(float amplitude);
    // Plays a sound effect by name (FeelSounds) through the one-shot source.
    void Play(const char* sound, float volume = 1.0f);

    // The current shake offset applied to the main camera (zero when calm).
    glm::vec3 shakeOffset() const { return offset_; }
    sf::ParticleSystem* particles() const { return particles_.Get(); }
    // Times the sound of that name was started so far (for tests and reports).
    int32_t timesPlayed(const std::string& sound) const;

private:
    void OnObjectCut(sf::SceneObject& object);
    void OnLevelEnd(int32_t level, bool completed, int32_t score);
    void OnLivesChange(PlayerScript& player);
    void OnMultiplierChange(float multiplier);
    void OnButtonClicked(sf::Button& button);
    void OnStarCounted(int32_t index);
    void Burst(glm::vec3 where, int32_t count, glm::vec4 colour);
    static bool Playing();

    sf::EventConnection onObjectCut_;
    sf::EventConnection onLevelEnd_;
    sf::EventConnection onLivesChange_;
    sf::EventConnection onMultiplierChange_;
    sf::EventConnection onButtonClicked_;
    sf::EventConnection onStarCounted_;
    std::map<std::string, int32_t, std::less<>> played_;
    sf::Ref<sf::AudioSource> buzz_;
    sf::Ref<sf::AudioSource> effects_;
    sf::Ref<sf::ParticleSystem> particles_;
    // The last lives and multiplier heard; -1: no lives heard yet.
    int32_t lives_ = -1;
    float multiplier_ = 0.0f;
    // Shake state: the camera moved, how far, and the shake's start and size.
    sf::Ref<sf::Transform> shaken_;
    glm::vec3 offset_{0.0f};
    double shakeStart_ = -1.0;
    float shakeAmplitude_ = 0.0f;
    uint32_t shakeSeed_ = 1;
};

}  // namespace sawfly
