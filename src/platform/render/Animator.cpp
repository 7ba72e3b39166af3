/*
 * Advances a private clock and poses the object from one clip at a looped time. OnFrame reads the
 * rate parameter anew each frame, so a SetFloat call takes effect at the next step without
 * restarting the clip. It calls Sample alone, so the clip's events are not fired here.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/base/EngineModule.h"
#include "platform/base/Time.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(Animator, type) {
    type.Field("clip", &Animator::clip)
        .Field("speed", &Animator::speed)
        .Field("speedParameter", &Animator::speedParameter)
        .Order(1000);
}

void Animator::SetFloat(std::string_view name, float value) {
    for (Parameter& p : parameters) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    parameters.push_back(Parameter{std::string(name), value});
}

float Animator::GetFloat(std::string_view name) const {
    for (const Parameter& p : parameters) {
        if (p.name == name)
            return p.value;
    }
    return 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    for (const Parameter& p : parameters) {
        if (p.name == name)
            return true;
    }
    return false;
}

void Animator::OnFrame() {
    if (!clip)
        return;
    float rate = speed;
    // GetFloat gives 0 for an unknown name, which would freeze the clip, so presence is checked
    // first.
    if (!speedParameter.empty() && HasParameter(speedParameter))
        rate *= GetFloat(speedParameter);
    elapsed_ += EngineModule<Time>::Get().deltaTime() * rate;
    // An animator's clip always loops, whatever the clip's own wrap mode says.
    const float length = clip->length;
    float t = 0.0f;
    if (length > 0.0f) {
        t = std::fmod(elapsed_, length);
        // fmod keeps the sign of elapsed_: with length 2, -0.5 becomes 1.5, so backward playback
        // loops too.
        if (t < 0.0f)
            t += length;
    }
    clip->Sample(transform(), t);
}

}  // namespace sf
