#pragma once

#include <functional>
#include <vector>

namespace sf {

enum class HapticImpact { Light, Medium, Heavy };

// Impact pulses behind a global on switch (off until the game turns it on). Every pulse played while
// enabled is recorded; the window host also passes it to a rumble device through `SetDevice`.
// Pulses while disabled are dropped.
class Haptics {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Pulse(HapticImpact impact);
    void LightImpact() { Pulse(HapticImpact::Light); }
    void MediumImpact() { Pulse(HapticImpact::Medium); }
    void HeavyImpact() { Pulse(HapticImpact::Heavy); }

    const std::vector<HapticImpact>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }
    // Called for each pulse played; empty: record only.
    void SetDevice(std::function<void(HapticImpact)> device) { device_ = std::move(device); }

private:
    bool enabled_ = false;
    std::vector<HapticImpact> recorded_;
    std::function<void(HapticImpact)> device_;
};

}  // namespace sf
