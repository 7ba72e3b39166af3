#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace sf {

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution)
    : type_(type), closed_(closed), points_(std::move(points)) {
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

size_t TweenPath::SampleBefore(float distance) const {
    const auto next = std::upper_bound(distances_.begin(), distances_.end(), distance);
    return static_cast<size_t>(next - distances_.begin()) - 1;
}

void TweenPath::Seek(float distance, Cursor& cursor) const {
    // Motion is mostly forward by less than a sample per tick: try the next spans before searching.
    // Spans of no length hold no distance, so the span found is the one SampleBefore finds.
    size_t sample = distances_.size();
    const size_t last = distances_.size() - 1;
    for (size_t i = cursor.index; i < last && i <= cursor.index + 2; ++i) {
        if (distances_[i] <= distance && distance < distances_[i + 1]) {
            sample = i;
            break;
        }
    }
    if (sample == distances_.size()) {
        sample = SampleBefore(distance);
    }
    cursor.index = sample;
    cursor.sample = static_cast<float>(sample);
    cursor.start = distances_[sample];
    cursor.end = distances_[sample + 1];
    cursor.inverseSpan = inverseSpans_[sample];
    const size_t segment = std::min(sample / static_cast<size_t>(samplesPerSegment_), segmentCount() - 1);
    if (segment == cursor.segment) {
        return;
    }
    cursor.segment = segment;
    const glm::vec3* c = &coefficients_[4 * segment];
    for (int i = 0; i < 4; ++i) {
        cursor.cubic[i] = Lanes{c[i].x, c[i].y, c[i].z, 0.0f};
    }
}

glm::vec3 TweenPath::PointAtDistance(float distance) const {
    if (segments_ == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= length_) {
        return closed_ ? points_.front() : points_.back();
    }
    const size_t sample = SampleBefore(distance);
    return PointInSpan(distance, distances_[sample], inverseSpans_[sample], static_cast<float>(sample),
                       nullptr);
}

float TweenPath::DistanceToPoint(size_t index) const {
    const size_t sample = std::min(index * static_cast<size_t>(samplesPerSegment_), distances_.size() - 1);
    return distances_[sample];
}

}  // namespace sf
