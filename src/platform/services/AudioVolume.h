#pragma once

namespace sf {

// The master audio volume, 0 (silent) to 1 (full); the mixer in the window host applies it. Not
// saved: every start begins at 1.
class AudioVolume {
public:
    float volume() const { return volume_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetVolume(float volume) { volume_ = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

private:
    float volume_ = 1.0f;
};

}  // namespace sf
