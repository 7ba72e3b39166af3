#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace sf {

// A simple CPU particle effect: camera-facing square billboards emitted from the object's position
// into a cone around its forward axis, moving at constant speed under an optional gravity, fading
// out over their lifetime. Simulated in the frame hook with scaled time; particles live in world
// space. Its own random generator (seeded by `seed`) keeps the engine's shared one untouched.
class ParticleSystem : public Component {
    SF_COMPONENT(ParticleSystem, Component)

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;       // seconds since emission
        float lifetime = 1.0f;  // seconds
        float size = 1.0f;      // world units, full width
        Color color = Color::White();
    };

    bool playOnAwake = true;
    bool looping = true;
    // Seconds of emission per cycle; a non-looping system stops emitting after one cycle.
    float duration = 1.0f;
    // Particles per second while emitting.
    float emissionRate = 10.0f;
    // Particles emitted at once when Play() starts.
    int32_t burstCount = 0;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    // Half-angle in degrees of the emission cone around the object's forward axis (0: a straight jet).
    float coneAngle = 25.0f;
    // Multiplier of world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    int32_t maxParticles = 500;
    uint32_t seed = 1;
    AssetRef<Material> material;

    void Play();
    // Stops emitting; with clear the living particles go too, otherwise they finish their lives.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances the simulation by `seconds` (the frame hook calls it with the frame time).
    void Simulate(float seconds);

    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<Particle> particles_;
    std::minstd_rand rng_{1};
    bool emitting_ = false;
    bool seeded_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace sf
