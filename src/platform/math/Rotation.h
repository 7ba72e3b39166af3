#pragma once
// Rotation conventions: Euler angles are degrees applied z, then x, then y (q = qy * qx * qz).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf {

// Euler angles in degrees (x = pitch, y = yaw, z = roll) to a unit quaternion, q = qy * qx * qz.
glm::quat EulerToQuaternion(const glm::vec3& degrees);

// Inverse of EulerToQuaternion; each angle in [0, 360). At the gimbal poles (pitch +-90) roll is 0.
glm::vec3 QuaternionToEuler(const glm::quat& q);

// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity; an up parallel to forward picks another up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// Angle in (-180, 180] to add to `from` to reach `to` the short way round, in degrees.
float DeltaAngle(float fromDegrees, float toDegrees);

// Per-component shortest-way target: each angle of `to` moved by a multiple of 360 so it lies within
// 180 degrees of the matching angle of `from`.
glm::vec3 ShortestEulerTarget(const glm::vec3& fromDegrees, const glm::vec3& toDegrees);

// Angle between two rotations in degrees, [0, 180].
float AngleBetween(const glm::quat& a, const glm::quat& b);

// Rotates `from` towards `to` by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace sf
