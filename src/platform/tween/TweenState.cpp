#include "platform/tween/TweenState.h"

#include <cmath>

#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Errors.h"

namespace sf {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// Float frame times summed in double land a hair under round totals (120 x 1/60 against 2 s).
constexpr double kDueTolerance = 1e-6;

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::vec3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// Facing `direction` with world up as up (no roll), except that locked angles stay 0.
glm::quat Facing(const glm::vec3& direction, AxisLock locks) {
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    glm::vec3 euler(std::atan2(-direction.y, horizontal) * kRadToDeg,
                    std::atan2(direction.x, direction.z) * kRadToDeg, 0.0f);
    if (HasAxis(locks, AxisLock::X))
        euler.x = 0.0f;
    if (HasAxis(locks, AxisLock::Y))
        euler.y = 0.0f;
    return EulerToQuaternion(euler);
}

}  // namespace

bool TweenState::Advance(float seconds) {
    if (duration <= 0.0f) {
        // Nothing to play: a finite tween completes at once, an endless one holds its end value.
        elapsed = 0.0;
        if (loops == kEndless) {
            return false;
        }
        completedLoops = loops;
        return true;
    }
    elapsed += static_cast<double>(seconds);
    const double length = static_cast<double>(duration);
    if (elapsed + kDueTolerance < length) {
        return false;
    }
    // A long frame may finish several short runs; the time past the last one carries over.
    const double runs = std::floor((elapsed + kDueTolerance) / length);
    if (loops != kEndless && static_cast<double>(completedLoops) + runs >= static_cast<double>(loops)) {
        completedLoops = loops;
        elapsed = length;
        return true;
    }
    completedLoops += static_cast<int>(std::min(runs, 1e9));
    elapsed = std::max(0.0, elapsed - runs * length);
    return false;
}

float TweenState::EasedFraction() const {
    if (duration <= 0.0f) {
        return 1.0f;
    }
    return ApplyEase(ease, static_cast<float>(elapsed / static_cast<double>(duration)));
}

glm::vec3 TweenState::Snap(const glm::vec3& v) const {
    return snapping ? glm::vec3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

glm::quat TweenState::RotationAt(float eased) const {
    if (rotateMode == RotateMode::Shortest) {
        return glm::normalize(glm::slerp(fromRotation, toRotation, eased));
    }
    return EulerToQuaternion(Lerp(from, to, eased));
}

glm::vec3 TweenState::LockPosition(const glm::vec3& p) const {
    const AxisLock locks = pathOptions.lockPosition;
    if (locks == AxisLock::None) {
        return p;
    }
    const glm::vec3& start = path.points().front();
    return glm::vec3(HasAxis(locks, AxisLock::X) ? start.x : p.x, HasAxis(locks, AxisLock::Y) ? start.y : p.y,
                     HasAxis(locks, AxisLock::Z) ? start.z : p.z);
}

void TweenState::ApplyPath(float eased, bool local) {
    Transform& t = *transform;
    // Overshooting eases stop at the ends of the path.
    const float fraction = std::clamp(eased, 0.0f, 1.0f);
    const glm::vec3 position = LockPosition(path.PointAt(fraction));
    const glm::vec3 written = Snap(position);
    if (local) {
        t.SetLocalPosition(written);
    } else {
        t.SetPosition(written);
    }
    if (!pathOptions.lookAhead) {
        return;
    }
    float ahead = fraction + *pathOptions.lookAhead;
    ahead = path.closed() ? ahead - std::floor(ahead) : std::min(ahead, 1.0f);
    const glm::vec3 direction = LockPosition(path.PointAt(ahead)) - position;
    if (glm::dot(direction, direction) <= kNormalizeEpsilon * kNormalizeEpsilon) {
        return;  // at the end of the path: keep the last facing
    }
    const glm::quat facing = Facing(direction, pathOptions.lockRotation);
    if (local) {
        t.SetLocalRotation(facing);
    } else {
        t.SetRotation(facing);
    }
}

void TweenState::Apply() {
    const float eased = EasedFraction();
    switch (kind) {
        case TweenKind::Move:
            transform->SetPosition(Snap(Lerp(from, to, eased)));
            break;
        case TweenKind::LocalMove:
            transform->SetLocalPosition(Snap(Lerp(from, to, eased)));
            break;
        case TweenKind::MoveY: {
            glm::vec3 p = transform->position();
            p.y = Snap(glm::vec3(from.y + (to.y - from.y) * eased)).y;
            transform->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveY: {
            glm::vec3 p = transform->localPosition();
            p.y = Snap(glm::vec3(from.y + (to.y - from.y) * eased)).y;
            transform->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
            transform->SetRotation(RotationAt(eased));
            break;
        case TweenKind::LocalRotate:
            transform->SetLocalRotation(RotationAt(eased));
            break;
        case TweenKind::RotateOther:
            if (access.set) {
                const glm::quat q = RotationAt(eased);
                CallGuarded("tween rotation", [&] { access.set(q); });
            }
            break;
        case TweenKind::Path:
            ApplyPath(eased, false);
            break;
        case TweenKind::LocalPath:
            ApplyPath(eased, true);
            break;
    }
}

}  // namespace sf
