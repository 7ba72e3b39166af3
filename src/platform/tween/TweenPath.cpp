#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace sf {

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution)
    : points_(std::move(points)), type_(type), closed_(closed) {
    if (points_.empty()) {
        throw std::invalid_argument("a tween path needs at least one point");
    }
    // A straight segment's chord is its length: one sample per segment measures it exactly.
    samplesPerSegment_ = type_ == PathType::Linear ? 1 : std::max(1, resolution);
    const size_t segments = segmentCount();
    distances_.reserve(segments * static_cast<size_t>(samplesPerSegment_) + 1);
    distances_.push_back(0.0f);
    glm::vec3 previous = points_.front();
    for (size_t segment = 0; segment < segments; ++segment) {
        for (int sample = 1; sample <= samplesPerSegment_; ++sample) {
            const glm::vec3 p =
                Evaluate(segment, static_cast<float>(sample) / static_cast<float>(samplesPerSegment_));
            distances_.push_back(distances_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

size_t TweenPath::segmentCount() const {
    if (points_.size() < 2) {
        return 0;
    }
    return closed_ ? points_.size() : points_.size() - 1;
}

glm::vec3 TweenPath::Point(long index) const {
    const long count = static_cast<long>(points_.size());
    if (closed_) {
        return points_[static_cast<size_t>(((index % count) + count) % count)];
    }
    if (index < 0) {
        return 2.0f * points_[0] - points_[1];
    }
    if (index >= count) {
        return 2.0f * points_[static_cast<size_t>(count - 1)] - points_[static_cast<size_t>(count - 2)];
    }
    return points_[static_cast<size_t>(index)];
}

glm::vec3 TweenPath::Evaluate(size_t segment, float u) const {
    const long i = static_cast<long>(segment);
    const glm::vec3 p1 = Point(i);
    const glm::vec3 p2 = Point(i + 1);
    if (type_ == PathType::Linear) {
        return p1 + (p2 - p1) * u;
    }
    const glm::vec3 p0 = Point(i - 1);
    const glm::vec3 p3 = Point(i + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 TweenPath::PointAtDistance(float distance) const {
    const size_t last = distances_.size() - 1;
    if (last == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= distances_[last]) {
        return closed_ ? points_.front() : points_.back();
    }
    // First sample beyond `distance`; the one before it is at or below it.
    const size_t next = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), distance) -
                                            distances_.begin());
    const size_t sample = next - 1;
    const float span = distances_[next] - distances_[sample];
    const float within = span > 0.0f ? (distance - distances_[sample]) / span : 0.0f;
    const size_t segment = sample / static_cast<size_t>(samplesPerSegment_);
    const float u = (static_cast<float>(sample % static_cast<size_t>(samplesPerSegment_)) + within) /
                    static_cast<float>(samplesPerSegment_);
    return Evaluate(segment, u);
}

float TweenPath::DistanceToPoint(size_t index) const {
    const size_t sample = std::min(index * static_cast<size_t>(samplesPerSegment_), distances_.size() - 1);
    return distances_[sample];
}

}  // namespace sf
