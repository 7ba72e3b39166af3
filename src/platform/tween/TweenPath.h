#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

// How a path joins its points.
enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

// A path through points in 3D, measured by arc length so it can be walked at constant speed.
// Catmull-Rom segments are sampled `resolution` times each to measure their length; between
// samples the distance maps linearly to the curve parameter, so the speed along the curve is
// constant to within that sampling's accuracy and the curve still passes exactly through every
// point. Straight segments are measured exactly. An open path of n points has n - 1 segments; a
// closed one joins the last point back to the first. The ends of an open Catmull-Rom path take
// their tangents from a mirrored neighbour.
class TweenPath {
public:
    // x, y, z and an unused 0: four floats worked on at once, each exactly as a float alone.
    using Lanes = float __attribute__((vector_size(16)));

    // Where a walk along the path last was: the span between two neighbouring samples and the cubic
    // of the segment that holds it, copied, so that a lookup inside the same span reads nothing of
    // the path's arrays. A default cursor holds no span.
    struct Cursor {
        float start = 0.0f;  // arc length to the span's first sample
        float end = -1.0f;   // ... and to its last; end <= start holds no distance
        float inverseSpan = 0.0f;
        float sample = 0.0f;                       // index of the span's first sample
        size_t index = 0;                          // the same, as an index
        size_t segment = static_cast<size_t>(-1);  // whose cubic is held; none at first
        Lanes cubic[4] = {};

        bool Holds(float distance) const { return start <= distance && distance < end; }
    };

    TweenPath() = default;
    // `points` must not be empty; resolution below 1 counts as 1.
    TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution);

    float length() const { return length_; }
    const std::vector<glm::vec3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // Point at `distance` along the path, clamped to [0, length].
    glm::vec3 PointAtDistance(float distance) const;
    // The same point, bit for bit; `cursor` remembers where the lookup landed, which makes lookups
    // that stay near the last one cheap (a walk at a steady pace reads the path's arrays once per
    // sample passed). A cursor belongs to one path.
    glm::vec3 PointAtDistance(float distance, Cursor& cursor) const;
    // Point at `fraction` of the length, clamped to [0, 1].
    glm::vec3 PointAt(float fraction) const { return PointAtDistance(fraction * length()); }
    glm::vec3 PointAt(float fraction, Cursor& cursor) const {
        return PointAtDistance(fraction * length(), cursor);
    }
    // Arc length from the first point to point `index` as measured (the end of the path for a
    // closed path's index == points().size()).
    float DistanceToPoint(size_t index) const;

private:
    size_t segmentCount() const { return segments_; }
    glm::vec3 Point(long index) const;
    glm::vec3 Evaluate(size_t segment, float u) const;
    static glm::vec3 Evaluate(const Lanes* c, float u) {
        const Lanes r = ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
        return glm::vec3(r[0], r[1], r[2]);
    }
    // Index of the last sample at or before `distance` (which lies inside the path).
    size_t SampleBefore(float distance) const;
    // Points `cursor` at the span that holds `distance` (inside the path), searching from where it was.
    void Seek(float distance, Cursor& cursor) const;
    // The point at `distance` inside the span that begins at `sample`.
    glm::vec3 PointInSpan(float distance, float start, float inverseSpan, float sample,
                          const Cursor* cursor) const;

    // What every lookup reads first.
    size_t segments_ = 0;
    float length_ = 0.0f;
    float sampleStep_ = 1.0f;  // curve parameter between samples
    int samplesPerSegment_ = 1;
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    std::vector<glm::vec3> points_;
    // Everything a lookup reads, in one block so that a walk along the path reads it in order:
    // first segment i as a cubic in its parameter u, ((c[0] u + c[1]) u + c[2]) u + c[3], at
    // arena_[4 i ..] (straight segments have c[0] = c[1] = 0); then from arena_[spansBegin()] on,
    // span i between samples i and i + 1 as {arc length to sample i, 1 / the span's length (0 for
    // a span of no length), arc length to sample i + 1, 0}. Sample i sits at parameter
    // i / samplesPerSegment_.
    std::vector<Lanes> arena_;
    size_t spans_ = 0;

    size_t spansBegin() const { return 4 * segments_; }
    const Lanes& Span(size_t index) const { return arena_[spansBegin() + index]; }
};

inline glm::vec3 TweenPath::PointInSpan(float distance, float start, float inverseSpan, float sample,
                                        const Cursor* cursor) const {
    const float within = (distance - start) * inverseSpan;
    // Float arithmetic rather than integer division: this runs twice per path tween per tick.
    const float parameter = (sample + within) * sampleStep_;
    // The parameter is never negative: through a signed integer the conversion is one instruction.
    const size_t segment = std::min(static_cast<size_t>(static_cast<int64_t>(parameter)), segmentCount() - 1);
    const float u = parameter - static_cast<float>(segment);
    // Rounding may carry the parameter into the next segment at the span's end.
    if (cursor != nullptr && segment == cursor->segment) {
        return Evaluate(cursor->cubic, u);
    }
    return Evaluate(segment, u);
}

inline glm::vec3 TweenPath::PointAtDistance(float distance, Cursor& cursor) const {
    if (segments_ == 0 || distance <= 0.0f) {
        return points_.front();
    }
    if (distance >= length_) {
        return closed_ ? points_.front() : points_.back();
    }
    if (!cursor.Holds(distance)) {
        Seek(distance, cursor);
    }
    return PointInSpan(distance, cursor.start, cursor.inverseSpan, cursor.sample, &cursor);
}

}  // namespace sf
