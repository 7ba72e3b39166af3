#pragma once

#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"

namespace sf {

// The rotations that face path tweens along their way, worked out a few at a time: the square
// roots and the division of one facing wait on each other, so several facings side by side in
// vector lanes cost about what one alone does. Each lane computes exactly what Facing computes
// alone, operation for operation, so a batch gives the same bits.
class FacingBatch {
public:
    static constexpr size_t kCapacity = 8;

    // Facing `direction` (not zero) with world up as up (no roll): yaw about y after pitch about
    // x, as the Euler convention has it, except that locked angles stay 0. One facing alone: what
    // every lane of Solve gives, bit for bit.
    static glm::quat Facing(const glm::vec3& direction, AxisLock locks);

    bool full() const { return size_ == kCapacity; }
    size_t size() const { return size_; }
    // Queues a facing to solve; returns its index. The batch must not be full.
    size_t Add(const glm::vec3& direction, AxisLock locks) {
        const size_t i = size_++;
        x_[i] = direction.x;
        y_[i] = direction.y;
        z_[i] = direction.z;
        yawLocked_[i] = HasAxis(locks, AxisLock::Y) ? -1 : 0;
        pitchLocked_[i] = HasAxis(locks, AxisLock::X) ? -1 : 0;
        return i;
    }
    // Works out every queued facing.
    void Solve();
    // The facing of queued index `i`, once solved.
    const glm::quat& operator[](size_t i) const { return facings_[i]; }
    void Clear() { size_ = 0; }

private:
    // Directions by coordinate, so four of them load as one vector; unused lanes face forward.
    alignas(16) float x_[kCapacity] = {};
    alignas(16) float y_[kCapacity] = {};
    alignas(16) float z_[kCapacity] = {};
    // All ones in a lane whose yaw or pitch is locked.
    alignas(16) int yawLocked_[kCapacity] = {};
    alignas(16) int pitchLocked_[kCapacity] = {};
    glm::quat facings_[kCapacity];
    size_t size_ = 0;
};

}  // namespace sf
