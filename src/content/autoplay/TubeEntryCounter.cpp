/*
 * Counts entries into tube boxes by sweeping the body's centre from the previous sample to the
 * current one. Watch or WatchAlso supplies the tubes; Sample then moves the path into each active
 * tube's local space, widens that tube's box by the body's extent and runs a segment test. A
 * per-tube inside flag keeps a body that stays in a tube from being counted again.
 */
#include "content/autoplay/TubeEntryCounter.h"

#include <algorithm>
#include <cmath>

#include "finale/ScoreMultiplier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

void TubeEntryCounter::Watch(const std::vector<ScoreMultiplier*>& tubes) {
    tubes_.clear();
    sampled_ = false;
    entries_ = 0;
    WatchAlso(tubes);
}

void TubeEntryCounter::WatchAlso(const std::vector<ScoreMultiplier*>& tubes) {
    for (ScoreMultiplier* tube : tubes) {
        // Without this check a tube passed twice would be held twice, and one flight through it
        // would count as two entries.
        const bool known = std::any_of(tubes_.begin(), tubes_.end(),
                                       [tube](const Watched& watched) { return watched.tube.Get() == tube; });
        if (!known && tube->GetComponent<sf::BoxCollider>() != nullptr)
            tubes_.push_back(Watched{tube, false});
    }
}

bool TubeEntryCounter::SegmentTouchesBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& min,
                                         const glm::vec3& max) {
    // The segment is from + t * step with t in 0..1; each axis narrows the span of t that lies
    // within the box, and an empty span means a miss.
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 step = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment that hardly moves along this axis would divide by nearly zero. It misses if it
        // starts outside the slab; otherwise the axis sets no limit. This also makes a point (from
        // equal to to) a valid segment.
        if (std::abs(step[axis]) < 1e-9f) {
            if (from[axis] < min[axis] || from[axis] > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - from[axis]) / step[axis];
        float t1 = (max[axis] - from[axis]) / step[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

void TubeEntryCounter::Sample(const glm::vec3& centre, const std::array<glm::vec3, 3>& halfAxes) {
    // The first sample has no earlier position, so it is tested as a point.
    const glm::vec3 from = sampled_ ? last_ : centre;
    for (Watched& watched : tubes_) {
        const ScoreMultiplier* tube = watched.tube.Get();
        const sf::BoxCollider* box = tube != nullptr ? tube->GetComponent<sf::BoxCollider>() : nullptr;
        if (box == nullptr || !tube->sceneObject().activeInHierarchy()) {
            // A tube that is gone or inactive forgets the body, so if it becomes active again
            // around the body, that counts as a new entry.
            watched.inside = false;
            continue;
        }
        tubeFrame_.Capture(tube->transform());
        const sf::LocalFrame& frame = tubeFrame_;
        // The sampled box's reach along each of the tube's axes widens the tube's box, so the
        // sample's centre alone decides.
        glm::vec3 reach(0.0f);
        for (const glm::vec3& axis : halfAxes) {
            // Absolute values are summed because the half-axes may point either way along a tube
            // axis, and opposite signs would cancel.
            reach += glm::abs(frame.InverseTransformVector(axis));
        }
        const glm::vec3 min = box->center - box->size * 0.5f - reach;
        const glm::vec3 max = box->center + box->size * 0.5f + reach;
        const glm::vec3 a = frame.InverseTransformPoint(from);
        const glm::vec3 b = frame.InverseTransformPoint(centre);
        // A move from z 0 to 10 through a widened box at 4..5 touches it for t 0.4..0.5 and
        // counts, though both ends lie outside.
        if (SegmentTouchesBox(a, b, min, max) && !watched.inside)
            ++entries_;
        // Only the end point decides this, so a body that has flown right through is outside again
        // and can enter anew.
        watched.inside = SegmentTouchesBox(b, b, min, max);
    }
    last_ = centre;
    sampled_ = true;
}

void TubeEntryCounter::Sample(const sf::BoxCollider& body) {
    const sf::Transform& frame = body.transform();
    const glm::vec3 half = body.size * 0.5f;
    Sample(frame.TransformPoint(body.center),
           {frame.TransformVector({half.x, 0.0f, 0.0f}), frame.TransformVector({0.0f, half.y, 0.0f}),
            frame.TransformVector({0.0f, 0.0f, half.z})});
}

}  // namespace sawfly
