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
    for (long i = -1; i <= static_cast<long>(segments) + 1; ++i) {
        controls_.push_back(Point(i));
    }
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
    if (points_.size() < 2) {
        return points_.front();
    }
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
    const glm::vec3* c = &controls_[segment];
    const glm::vec3& p1 = c[1];
    const glm::vec3& p2 = c[2];
    if (type_ == PathType::Linear) {
        return p1 + (p2 - p1) * u;
    }
    const glm::vec3& p0 = c[0];
    const glm::vec3& p3 = c[3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

size_t TweenPath::SampleBefore(float distance, size_t* hint) const {
    if (hint != nullptr) {
        // Motion is mostly forward by less than a sample per tick: try the last sample and the next.
        for (size_t i = *hint; i < distances_.size() - 1 && i <= *hint + 1; ++i) {
            if (distances_[i] <= distance && distance < distances_[i + 1]) {
                *hint = i;
                return i;
            }
        }
    }
    const auto next = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const size_t sample = static_cast<size_t>(next - distances_.begin()) - 1;
    if (hint != nullptr) {
        *hint = sample;
    }
    return sample;
}

glm::vec3 TweenPath::PointAtDistance(float distance, size_t* hint) const {
    const size_t last = distances_.size() - 1;
    if (last == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= distances_[last]) {
        return closed_ ? points_.front() : points_.back();
    }
    const size_t sample = SampleBefore(distance, hint);
    const float span = distances_[sample + 1] - distances_[sample];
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
