/*
 * Turns a list of points into a curve that is looked up by distance travelled. The constructor
 * does the costly work once: it writes every segment as a cubic into arena_, then steps along
 * those cubics to append a table of arc lengths. Lookups find the table span around a distance, by
 * halving or from a cursor's last place, and turn it into a curve parameter.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace sf {

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution)
    : type_(type), closed_(closed), points_(std::move(points)) {
    // Tests the member because the parameter has been moved from. Lookups rely on this check when
    // they read points_.front().
    if (points_.empty()) {
        throw std::invalid_argument("a tween path needs at least one point");
    }
    // A straight segment's chord is its length: one sample per segment measures it exactly.
    samplesPerSegment_ = type_ == PathType::Linear ? 1 : std::max(1, resolution);
    sampleStep_ = 1.0f / static_cast<float>(samplesPerSegment_);
    // Four points give 3 segments open and 4 closed; a single point gives none, even when closed.
    segments_ = points_.size() < 2 ? 0 : (closed_ ? points_.size() : points_.size() - 1);
    const size_t segments = segments_;
    std::vector<glm::vec3> coefficients;
    coefficients.reserve(4 * segments);
    for (size_t segment = 0; segment < segments; ++segment) {
        // Signed, because the first segment asks for neighbour -1.
        const long i = static_cast<long>(segment);
        const glm::vec3 p1 = Point(i);
        const glm::vec3 p2 = Point(i + 1);
        if (type_ == PathType::Linear) {
            coefficients.insert(coefficients.end(), {glm::vec3(0.0f), glm::vec3(0.0f), p2 - p1, p1});
            continue;
        }
        // Uniform Catmull-Rom: tangents (p2 - p0) / 2 at p1 and (p3 - p1) / 2 at p2.
        const glm::vec3 p0 = Point(i - 1);
        const glm::vec3 p3 = Point(i + 2);
        // Highest power first. At u = 0 only p1 remains; at u = 1 the four terms add up to p2.
        coefficients.insert(coefficients.end(),
                            {0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3),
                             0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3), 0.5f * (p2 - p0), p1});
    }
    spans_ = segments * static_cast<size_t>(samplesPerSegment_);
    // The cubics must go in before the measuring loop, whose Evaluate calls read them from arena_.
    arena_.reserve(coefficients.size() + spans_);
    for (const glm::vec3& c : coefficients) {
        arena_.push_back(Lanes{c.x, c.y, c.z, 0.0f});
    }
    float travelled = 0.0f;
    glm::vec3 previous = points_.front();
    for (size_t segment = 0; segment < segments; ++segment) {
        for (int sample = 1; sample <= samplesPerSegment_; ++sample) {
            const glm::vec3 p =
                Evaluate(segment, static_cast<float>(sample) / static_cast<float>(samplesPerSegment_));
            const float start = travelled;
            travelled = start + glm::length(p - previous);
            // Taken from the rounded totals, not the chord, so it matches the stored ends. A chord
            // too short to change the total counts as no length.
            const float span = travelled - start;
            arena_.push_back(Lanes{start, span > 0.0f ? 1.0f / span : 0.0f, travelled, 0.0f});
            previous = p;
        }
    }
    length_ = travelled;
}

glm::vec3 TweenPath::Point(long index) const {
    if (points_.size() < 2) {
        return points_.front();
    }
    const long count = static_cast<long>(points_.size());
    if (closed_) {
        // The remainder of a negative index is negative, hence the added count: with 4 points, -1
        // gives 3 and 5 gives 1.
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
    glm::vec3 c[4];
    for (int i = 0; i < 4; ++i) {
        const Lanes& lanes = arena_[4 * segment + static_cast<size_t>(i)];
        c[i] = glm::vec3(lanes[0], lanes[1], lanes[2]);
    }
    return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
}

// Needs 0 <= distance and at least one span: span 0 starts at 0, so low ends at 1 or more. With
// starts 0, 2, 5 and distance 3, low stops at 2 and the result is 1. Among equal starts the last
// wins.
size_t TweenPath::SampleBefore(float distance) const {
    // The first span that starts past `distance`, by halving; the one before holds it.
    size_t low = 0;
    size_t high = spans_;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (distance < Span(middle)[0]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low - 1;
}

void TweenPath::Seek(float distance, Cursor& cursor) const {
    // Motion is mostly forward by less than a sample per tick: try the next spans before searching.
    // Spans of no length hold no distance, so the span found is the one SampleBefore finds.
    size_t sample = spans_;
    for (size_t i = cursor.index; i < spans_ && i <= cursor.index + 2; ++i) {
        const Lanes& span = Span(i);
        if (span[0] <= distance && distance < span[2]) {
            sample = i;
            break;
        }
    }
    if (sample == spans_) {
        sample = SampleBefore(distance);
    }
    const Lanes& span = Span(sample);
    cursor.index = sample;
    cursor.sample = static_cast<float>(sample);
    cursor.start = span[0];
    cursor.end = span[2];
    cursor.inverseSpan = span[1];
    const size_t segment = std::min(sample / static_cast<size_t>(samplesPerSegment_), segmentCount() - 1);
    // Within one segment the cursor's copied cubic stays valid, so only the span fields change.
    if (segment == cursor.segment) {
        return;
    }
    cursor.segment = segment;
    for (size_t i = 0; i < 4; ++i) {
        cursor.cubic[i] = arena_[4 * segment + i];
    }
}

glm::vec3 TweenPath::PointAtDistance(float distance) const {
    // These two exits keep SampleBefore within its range and return the end points without
    // rounding. A path of zero length always leaves through one of them.
    if (segments_ == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= length_) {
        return closed_ ? points_.front() : points_.back();
    }
    const size_t sample = SampleBefore(distance);
    const Lanes& span = Span(sample);
    return PointInSpan(distance, span[0], span[1], static_cast<float>(sample), nullptr);
}

float TweenPath::DistanceToPoint(size_t index) const {
    const size_t sample = index * static_cast<size_t>(samplesPerSegment_);
    // With 10 samples per segment, point 2 is where span 20 starts. The last point of an open path
    // has no span after it, so it takes the full length.
    return sample < spans_ ? Span(sample)[0] : length_;
}

}  // namespace sf
