/*
 * Plays a timed list of keys into a touch feed. The builder calls append keys in time order, and
 * each Poll sends the keys that have come due, then moves a pressed finger part of the way to the
 * next MoveTo. A cursor only goes forward, so a script plays once.
 */
#include "platform/input/ScriptedFinger.h"

#include <stdexcept>
#include <string>

namespace sf {

ScriptedFinger& ScriptedFinger::Add(Key key) {
    // Equal times are allowed and play in the order added; an earlier time throws and leaves the
    // list as it was.
    if (!keys_.empty() && key.time < keys_.back().time) {
        throw std::invalid_argument("scripted finger: key at " + std::to_string(key.time) +
                                    " s comes before the previous key at " +
                                    std::to_string(keys_.back().time) + " s");
    }
    keys_.push_back(key);
    return *this;
}

ScriptedFinger& ScriptedFinger::Press(double time, glm::vec2 position) {
    return Add({time, Action::Press, position});
}
ScriptedFinger& ScriptedFinger::MoveTo(double time, glm::vec2 position) {
    return Add({time, Action::MoveTo, position});
}
ScriptedFinger& ScriptedFinger::Hold(double time) {
    return Add({time, Action::Hold, {}});
}
ScriptedFinger& ScriptedFinger::Release(double time) {
    return Add({time, Action::Release, {}});
}
ScriptedFinger& ScriptedFinger::Cancel(double time) {
    return Add({time, Action::Cancel, {}});
}

void ScriptedFinger::Poll(double now, TouchFeed& feed) {
    // Keys that are due are played in order, so a press and a release between two frames both reach
    // the feed (Input then shows them in consecutive frames).
    bool pressed = false;
    while (next_ < keys_.size() && keys_[next_].time <= now) {
        const Key& key = keys_[next_++];
        switch (key.action) {
            case Action::Press:
                // Pressing while already down lifts the finger at its last position first, so each
                // Down is preceded by an Up.
                if (down_)
                    feed.Up(contact_, position_);
                down_ = true;
                pressed = true;
                position_ = key.position;
                feed.Down(contact_, position_);
                break;
            case Action::MoveTo:
                if (down_ && key.position != position_) {
                    position_ = key.position;
                    feed.Move(contact_, position_);
                }
                break;
            // Sends nothing, but still sets the start time of the next glide below: Press at 0,
            // Hold at 1 and MoveTo at 2 keep the finger still for the first second.
            case Action::Hold:
                break;
            case Action::Release:
                if (down_)
                    feed.Up(contact_, position_);
                down_ = false;
                break;
            case Action::Cancel:
                if (down_)
                    feed.Cancel(contact_);
                down_ = false;
                break;
        }
        // Uses the key's own time, not now, so a late frame does not shift the glide.
        fromTime_ = key.time;
        fromPosition_ = position_;
    }
    // Between keys the finger glides towards the next MoveTo; in the frame of a press it shows where
    // it went down.
    if (down_ && !pressed && next_ < keys_.size() && keys_[next_].action == Action::MoveTo) {
        const Key& target = keys_[next_];
        const double span = target.time - fromTime_;
        if (span > 0.0) {
            // Press at 1.0 s on (0, 0) and MoveTo at 2.0 s on (100, 0): a poll at 1.25 s gives t =
            // 0.25 and (25, 0). It stays below 1 because a target already due was played by the
            // loop above.
            const float t = static_cast<float>((now - fromTime_) / span);
            const glm::vec2 at = fromPosition_ + (target.position - fromPosition_) * t;
            if (at != position_) {
                position_ = at;
                feed.Move(contact_, position_);
            }
        }
    }
}

}  // namespace sf
