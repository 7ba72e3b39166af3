/*
 * Emits, moves and retires particles on the CPU. Play starts a cycle and may emit a burst;
 * Simulate then ages and moves the living particles, drops the expired ones and emits what the
 * rate owes through Emit, which enforces the cap. Emission timing is kept in cycleTime_ and
 * emitCarry_, which Play resets.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/EngineModule.h"
#include "platform/base/Time.h"
#include "platform/math/Vector.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(ParticleSystem, type) {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("material", &ParticleSystem::material);
    type.Operation("Play", &ParticleSystem::Play).Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    // Seeded once per component, so a second Play continues the random sequence instead of
    // repeating it; seed 0 acts as 1.
    if (!seeded_) {
        rng_.seed(seed == 0 ? 1u : seed);
        seeded_ = true;
    }
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    if (burstCount > 0)
        Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Emit may run before the first Play, so it seeds as well.
    if (!seeded_) {
        rng_.seed(seed == 0 ? 1u : seed);
        seeded_ = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const float maxAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Particles over the cap are dropped, not queued: with 498 alive and maxParticles 500,
    // Emit(10) adds 2.
    for (int i = 0; i < count && static_cast<int32_t>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cone's spherical cap around local +z.
        const float cosTheta = 1.0f - unit(rng_) * (1.0f - std::cos(maxAngle));
        // Rounding could push the difference just below zero, where sqrt gives NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(rng_) * 6.2831853f;
        const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.lifetime = startLifetime > 0.0f ? startLifetime : 0.0f;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes first, so this step already moves with the new speed.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
        // Alpha is recomputed from startColor instead of being multiplied down, so editing
        // startColor.a also affects living particles.
        p.color.a = startColor.a * std::clamp(left, 0.0f, 1.0f);
    }
    // Removal comes before emission, so expired particles free room under the cap and new ones are
    // not aged in this step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_)
        return;
    float emitSeconds = seconds;
    if (!looping) {
        // Only time inside the cycle emits: with duration 1, cycleTime_ 0.9 and a step of 0.25,
        // 0.1 seconds count.
        emitSeconds = std::min(seconds, std::max(0.0f, duration - cycleTime_));
    }
    cycleTime_ += seconds;
    emitCarry_ += emitSeconds * std::max(0.0f, emissionRate);
    const int due = static_cast<int>(emitCarry_);
    // The kept fraction makes low rates work: at 10 per second and steps of 0.04, the carry runs
    // 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    if (!looping && cycleTime_ >= duration)
        emitting_ = false;
}

void ParticleSystem::OnStart() {
    // If Play was already called and is still emitting, a second call would repeat the burst and
    // restart the cycle.
    if (playOnAwake && !emitting_)
        Play();
}

void ParticleSystem::OnFrame() {
    Simulate(EngineModule<Time>::Get().deltaTime());
}

}  // namespace sf
