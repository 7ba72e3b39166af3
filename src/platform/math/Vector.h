#pragma once
// Vector conventions shared by the engine and the game.
// Frame: x right, y up, z forward (into the screen); left-handed as seen by the camera.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Length below which a vector counts as zero when normalised.
inline constexpr float kNormalizeEpsilon = 0.00001f;

// Divides each component by the length when the length is above kNormalizeEpsilon and gives the
// zero vector otherwise. Deliberately a division (not an inverse-square-root multiply) so results
// compare equal bit for bit wherever the game relies on it.
inline glm::vec3 NormalizeSafe(const glm::vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > kNormalizeEpsilon) {
        return glm::vec3(v.x / length, v.y / length, v.z / length);
    }
    return glm::vec3(0.0f);
}

inline glm::vec2 NormalizeSafe(const glm::vec2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > kNormalizeEpsilon) {
        return glm::vec2(v.x / length, v.y / length);
    }
    return glm::vec2(0.0f);
}

// a / b by components, with 0 where b's component is 0 (a zero scale maps everything to 0).
inline glm::vec3 DivideOrZero(const glm::vec3& a, const glm::vec3& b) {
    return glm::vec3(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f,
                     b.z != 0.0f ? a.z / b.z : 0.0f);
}

// Linear interpolation with t clamped to [0, 1].
inline glm::vec3 LerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return glm::vec3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

}  // namespace sf
