#pragma once

#include <cstddef>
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
    TweenPath() = default;
    // `points` must not be empty; resolution below 1 counts as 1.
    TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution);

    float length() const { return length_; }
    const std::vector<glm::vec3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // Point at `distance` along the path, clamped to [0, length]. `hint` (optional) remembers
    // where the last lookup landed, which makes lookups that move a little along the path cheap.
    glm::vec3 PointAtDistance(float distance, size_t* hint = nullptr) const;
    // Point at `fraction` of the length, clamped to [0, 1].
    glm::vec3 PointAt(float fraction, size_t* hint = nullptr) const {
        return PointAtDistance(fraction * length(), hint);
    }
    // Arc length from the first point to point `index` as measured (the end of the path for a
    // closed path's index == points().size()).
    float DistanceToPoint(size_t index) const;

private:
    size_t segmentCount() const { return segments_; }
    glm::vec3 Point(long index) const;
    glm::vec3 Evaluate(size_t segment, float u) const;
    // Index of the last sample at or before `distance` (which lies inside the path).
    size_t SampleBefore(float distance, size_t* hint) const;

    std::vector<glm::vec3> points_;
    // Segment i as a cubic in its parameter u: ((c[0] u + c[1]) u + c[2]) u + c[3], at
    // coefficients_[4 i ..]. Straight segments have c[0] = c[1] = 0.
    std::vector<glm::vec3> coefficients_;
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    size_t segments_ = 0;
    float length_ = 0.0f;
    int samplesPerSegment_ = 1;
    float sampleStep_ = 1.0f;  // curve parameter between samples
    // distances_[i]: arc length to sample i; sample i sits at parameter i / samplesPerSegment_.
    std::vector<float> distances_;
    // 1 / (distances_[i + 1] - distances_[i]), 0 for a span of no length.
    std::vector<float> inverseSpans_;
};

}  // namespace sf
