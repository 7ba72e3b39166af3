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
    sampleStep_ = 1.0f / static_cast<float>(samplesPerSegment_);
    segments_ = points_.size() < 2 ? 0 : (closed_ ? points_.size() : points_.size() - 1);
    const size_t segments = segments_;
    coefficients_.reserve(4 * segments);
    for (size_t segment = 0; segment < segments; ++segment) {
        const long i = static_cast<long>(segment);
        const glm::vec3 p1 = Point(i);
        const glm::vec3 p2 = Point(i + 1);
        if (type_ == PathType::Linear) {
            coefficients_.insert(coefficients_.end(), {glm::vec3(0.0f), glm::vec3(0.0f), p2 - p1, p1});
            continue;
        }
        // Uniform Catmull-Rom: tangents (p2 - p0) / 2 at p1 and (p3 - p1) / 2 at p2.
        const glm::vec3 p0 = Point(i - 1);
        const glm::vec3 p3 = Point(i + 2);
        coefficients_.insert(coefficients_.end(),
                             {0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3),
                              0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3), 0.5f * (p2 - p0), p1});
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
    length_ = distances_.back();
    inverseSpans_.reserve(distances_.size() - 1);
    for (size_t i = 0; i + 1 < distances_.size(); ++i) {
        const float span = distances_[i + 1] - distances_[i];
        inverseSpans_.push_back(span > 0.0f ? 1.0f / span : 0.0f);
    }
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
    const glm::vec3* c = &coefficients_[4 * segment];
    return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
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
    if (segments_ == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= length_) {
        return closed_ ? points_.front() : points_.back();
    }
    const size_t sample = SampleBefore(distance, hint);
    const float within = (distance - distances_[sample]) * inverseSpans_[sample];
    // Float arithmetic rather than integer division: this runs twice per path tween per tick.
    const float parameter = (static_cast<float>(sample) + within) * sampleStep_;
    const size_t segment = std::min(static_cast<size_t>(parameter), segmentCount() - 1);
    return Evaluate(segment, parameter - static_cast<float>(segment));
}

float TweenPath::DistanceToPoint(size_t index) const {
    const size_t sample = std::min(index * static_cast<size_t>(samplesPerSegment_), distances_.size() - 1);
    return distances_[sample];
}

}  // namespace sf
