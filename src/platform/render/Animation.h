#pragma once

#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"

namespace sf {

// Plays keyframed clips on its object. Sampling runs in the frame hook with scaled time, late in the
// frame (execution order 1000) so it applies after the game's frame hooks. A clip with wrap Once
// stops at its end (its last frame applied); Loop and PingPong play until stopped.
class Animation : public Component {
    SF_COMPONENT(Animation, Component)

    // The default clip, played by Play() and, with playAutomatically, at start.
    AssetRef<AnimationClip> clip;
    // Further clips playable by name (the default clip is always playable).
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;
    float speed = 1.0f;

    // Plays the default clip from its start; false when there is none.
    bool Play();
    // Plays the clip of that asset name from its start; false when there is none.
    bool Play(std::string_view clipName);
    bool Play(const AssetRef<AnimationClip>& clipToPlay);
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    const AnimationClip* playingClip() const { return playing_.get(); }
    float playTime() const { return elapsed_; }

    void OnStart() override;
    void OnFrame() override;

private:
    void FireEvents(float from, float to);

    AssetRef<AnimationClip> playing_;
    float elapsed_ = 0.0f;
};

}  // namespace sf
