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
        const bool known = std::any_of(tubes_.begin(), tubes_.end(),
                                       [tube](const Watched& watched) { return watched.tube.Get() == tube; });
        if (!known && tube->GetComponent<sf::BoxCollider>() != nullptr)
            tubes_.push_back(Watched{tube, false});
    }
}

bool TubeEntryCounter::SegmentTouchesBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& min,
                                         const glm::vec3& max) {
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 step = to - from;
    for (int axis = 0; axis < 3; ++axis) {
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

void TubeEntryCounter::Sample(const glm::vec3& world) {
    const glm::vec3 from = sampled_ ? last_ : world;
    for (Watched& watched : tubes_) {
        const ScoreMultiplier* tube = watched.tube.Get();
        const sf::BoxCollider* box = tube != nullptr ? tube->GetComponent<sf::BoxCollider>() : nullptr;
        if (box == nullptr || !tube->sceneObject().activeInHierarchy()) {
            watched.inside = false;
            continue;
        }
        const sf::Transform& frame = tube->transform();
        const glm::vec3 a = frame.InverseTransformPoint(from);
        const glm::vec3 b = frame.InverseTransformPoint(world);
        const glm::vec3 min = box->center - box->size * 0.5f;
        const glm::vec3 max = box->center + box->size * 0.5f;
        const bool touched = SegmentTouchesBox(a, b, min, max);
        const bool insideNow = SegmentTouchesBox(b, b, min, max);
        if (touched && !watched.inside)
            ++entries_;
        watched.inside = insideNow;
    }
    last_ = world;
    sampled_ = true;
}

}  // namespace sawfly
