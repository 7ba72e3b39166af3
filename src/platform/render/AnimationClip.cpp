/*
 * Stores curves and turns playback time into a pose. A player can pass its elapsed seconds through
 * WrapTime to get a clip time, and Sample evaluates each curve at that time and writes the result
 * to the curve's transform. Sample does no wrapping itself, so a time beyond the keys gives a
 * curve's end value.
 */
#include "platform/render/AnimationClip.h"

#include <cmath>
#include <stdexcept>

#include "platform/scene/Transform.h"

namespace sf {

// Keys are checked before the push, so a throw leaves curves unchanged; equal times are allowed.
// The returned reference lasts until curves next reallocates.
AnimationClip::Curve& AnimationClip::AddCurve(std::string path, Property property, std::vector<Key> keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) {
            throw std::invalid_argument("animation clip '" + assetName() + "': keys of curve '" + path +
                                        "' are not in increasing time");
        }
    }
    curves.push_back(Curve{std::move(path), property, std::move(keys)});
    return curves.back();
}

glm::vec3 AnimationClip::Evaluate(const Curve& curve, float time) {
    const std::vector<Key>& keys = curve.keys;
    if (keys.empty())
        return glm::vec3(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            // Keys at 1 and 3 with x values 10 and 20, sampled at 1.5: t is 0.25 and x is 12.5.
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

float AnimationClip::WrapTime(float elapsed) const {
    if (length <= 0.0f)
        return 0.0f;
    switch (wrap) {
        case Wrap::Loop:
            return std::fmod(elapsed, length);
        case Wrap::PingPong: {
            // One period is there and back: with length 2, elapsed 3 gives phase 3 and clip time
            // 1.
            const float phase = std::fmod(elapsed, length * 2.0f);
            return phase <= length ? phase : length * 2.0f - phase;
        }
        case Wrap::Once:
        case Wrap::ClampForever:
            break;
    }
    // Once and ClampForever both hold the end here; stopping is up to the player.
    return elapsed < length ? elapsed : length;
}

void AnimationClip::Sample(Transform& root, float time) const {
    for (const Curve& curve : curves) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (target == nullptr)
            continue;
        const glm::vec3 value = Evaluate(curve, time);
        switch (curve.property) {
            case Property::LocalPosition:
                target->SetLocalPosition(value);
                break;
            case Property::LocalEulerAngles:
                target->SetLocalEulerAngles(value);
                break;
            case Property::LocalScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace sf
