#include "platform/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"

namespace sf {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// Below this cos(pitch) (pitch within about 0.006 degrees of +-90) yaw and roll cannot be told apart
// from float rounding, so the rotation is treated as lying on the pole.
constexpr float kPoleCosine = 1e-4f;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 0 can round to 360 after the addition; + 0 turns -0 into 0.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

}  // namespace

glm::quat EulerToQuaternion(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
    const glm::quat qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
    const glm::quat qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuaternionToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row]. R(1,2) = -sin(x), R(0,2) = sin(y)cos(x), R(2,2) = cos(y)cos(x),
    // R(1,0) = cos(x)sin(z), R(1,1) = cos(x)cos(z).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    // atan2 with cos(x) from the same row stays accurate near the poles, where asin loses digits.
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    float x = std::atan2(sinX, cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > kPoleCosine) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal pole: yaw and roll share an axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = NormalizeSafe(forward);
    if (z == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glm::vec3 x = NormalizeSafe(glm::cross(up, z));
    if (x == glm::vec3(0.0f)) {
        // Up parallel to forward: any perpendicular will do; prefer world right, then world forward.
        x = NormalizeSafe(glm::cross(std::abs(z.y) < 0.99f ? kUp : kForward, z));
        if (x == glm::vec3(0.0f)) {
            x = kRight;
        }
    }
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    float delta = Wrap360(toDegrees - fromDegrees);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

glm::vec3 ShortestEulerTarget(const glm::vec3& fromDegrees, const glm::vec3& toDegrees) {
    return glm::vec3(fromDegrees.x + DeltaAngle(fromDegrees.x, toDegrees.x),
                     fromDegrees.y + DeltaAngle(fromDegrees.y, toDegrees.y),
                     fromDegrees.z + DeltaAngle(fromDegrees.z, toDegrees.z));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace sf
