#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"

namespace sf {

// One finger driven by a timeline, for tests and autoplay. Keys are in seconds of real time since
// the engine started and must be added in time order (an earlier key throws std::invalid_argument).
// Between a Press and its Release the finger moves linearly from key to key; MoveTo keys are
// positions the finger reaches at their time. Hold keeps it still until the next key.
//
//   auto finger = std::make_shared<ScriptedFinger>();
//   finger->Press(0.1, {540, 300}).MoveTo(0.5, {900, 300}).Release(0.6);
//   engine.input().AddSource(finger);
class ScriptedFinger final : public TouchSource {
public:
    // Contact number in the feed (distinct fingers need distinct numbers; keep them negative).
    explicit ScriptedFinger(int64_t contact = -100) : contact_(contact) {}

    ScriptedFinger& Press(double time, glm::vec2 position);
    ScriptedFinger& MoveTo(double time, glm::vec2 position);
    ScriptedFinger& Hold(double time);
    ScriptedFinger& Release(double time);
    ScriptedFinger& Cancel(double time);

    // True once every key has been played.
    bool finished() const { return next_ >= keys_.size() && !down_; }
    void Poll(double unscaledTime, TouchFeed& feed) override;

private:
    enum class Action { Press, MoveTo, Hold, Release, Cancel };
    struct Key {
        double time = 0.0;
        Action action = Action::Press;
        glm::vec2 position{0.0f};
    };
    ScriptedFinger& Add(Key key);

    int64_t contact_;
    std::vector<Key> keys_;
    size_t next_ = 0;
    bool down_ = false;
    glm::vec2 position_{0.0f};
    // Time and position of the last key played: the start of the current glide.
    double fromTime_ = 0.0;
    glm::vec2 fromPosition_{0.0f};
};

}  // namespace sf
