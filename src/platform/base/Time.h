#pragma once

#include <cstdint>

namespace sf {

// Clock of the tick. Frame time and fixed step are in scaled seconds: fixed steps are taken from the
// accumulated scaled frame time, so a time scale of 0 stops physics steps, waits and tweens.
class Time {
public:
    static constexpr float kDefaultFixedStep = 0.02f;
    // Longest scaled frame time one tick accounts for; a longer stall is dropped, not caught up.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled time of the current frame (inside a physics-step hook: the fixed step).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    // Scaled seconds since the engine started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames per second the host aims for; -1 leaves it to the host (vsync).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine side.
    void BeginFrame(float unscaledSeconds) {
        unscaledDeltaTime_ = unscaledSeconds;
        float scaled = unscaledSeconds * timeScale_;
        deltaTime_ = scaled > kMaximumDeltaTime ? kMaximumDeltaTime : scaled;
        time_ += static_cast<double>(deltaTime_);
        unscaledTime_ += static_cast<double>(unscaledSeconds);
        ++frameCount_;
    }
    void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kDefaultFixedStep;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace sf
