#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/Asset.h"

namespace sf {

class Transform;

// Keyframed transform curves. Each curve drives one property of the animated object or of a
// descendant (found by `path`, names joined by '/', empty for the object itself). Keys are in
// seconds, in increasing time; values are interpolated linearly (rotations as Euler degrees,
// component by component) and hold their first and last value outside the keys. Events call a
// named operation on the components of the animated object when playback passes their time.
class AnimationClip : public Asset {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
    enum class Wrap { Once, Loop, PingPong, ClampForever };
    struct Key {
        float time = 0.0f;
        glm::vec3 value{0.0f};
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Key> keys;
    };
    struct Event {
        float time = 0.0f;
        std::string operation;
    };

    float length = 1.0f;
    Wrap wrap = Wrap::Once;
    std::vector<Curve> curves;
    std::vector<Event> events;

    // Appends a curve; throws std::invalid_argument when its keys are not in increasing time.
    Curve& AddCurve(std::string path, Property property, std::vector<Key> keys);
    static glm::vec3 Evaluate(const Curve& curve, float time);
    // Clip time for `elapsed` seconds of playback under the wrap mode.
    float WrapTime(float elapsed) const;
    // Applies every curve at clip time `time` to `root` and its descendants (missing paths skipped).
    void Sample(Transform& root, float time) const;
};

}  // namespace sf
