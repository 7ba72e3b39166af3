#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"

namespace sf {

// Named float parameters driving a looping clip: the clip plays at `speed` times the value of the
// parameter named by `speedParameter` (when set and present). Parameters are created by SetFloat;
// GetFloat of an unknown name gives 0. Sampling runs like Animation's (frame hook, order 1000).
class Animator : public Component {
    SF_COMPONENT(Animator, Component)

    struct Parameter {
        std::string name;
        float value = 0.0f;
    };

    AssetRef<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;
    std::vector<Parameter> parameters;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    float playTime() const { return elapsed_; }

    void OnFrame() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace sf
