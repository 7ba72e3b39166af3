#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Errors.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

namespace sf {
namespace {

// Float frame times summed in double land a hair under round totals (120 x 1/60 against 2 s).
constexpr double kDueTolerance = 1e-6;

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::vec3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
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
    completedLoops = static_cast<int>(std::min(static_cast<double>(completedLoops) + runs, 2147483647.0));
    elapsed = std::max(0.0, elapsed - runs * length);
    return false;
}

float TweenState::EasedFraction() const {
    if (duration <= 0.0f) {
        return 1.0f;
    }
    return ApplyEase(ease, static_cast<float>(elapsed * inverseDuration));
}

glm::vec3 TweenState::Snap(const glm::vec3& v) const {
    return snapping ? glm::vec3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

void TweenState::SetRotationEnds(const glm::quat& current, const glm::vec3& eulerDegrees, RotateMode mode) {
    rotateMode = mode;
    fromRotation = current;
    toRotation = EulerToQuaternion(eulerDegrees);
    from = QuaternionToEuler(current);
    to = eulerDegrees;
    // q and -q are one orientation; turning towards the nearer sign is the shorter way.
    float cosine = glm::dot(fromRotation, toRotation);
    if (cosine < 0.0f) {
        toRotation = -toRotation;
        cosine = -cosine;
    }
    turnAngle = std::acos(std::min(cosine, 1.0f));
    sinTurn = std::sin(turnAngle);
    cosTurn = std::cos(turnAngle);
    inverseSinTurn = sinTurn > 1e-4f ? 1.0f / sinTurn : 0.0f;
}

glm::quat TweenState::RotationAt(float eased) const {
    if (rotateMode == RotateMode::Shortest) {
        if (inverseSinTurn == 0.0f) {
            // Tiny turns: the straight blend is as good and avoids dividing by almost 0.
            return glm::normalize(fromRotation * (1.0f - eased) + toRotation * eased);
        }
        // sin((1 - t)a) = sin a cos ta - cos a sin ta: one sine-cosine pair per tick.
        const float sinPart = std::sin(eased * turnAngle);
        const float cosPart = std::cos(eased * turnAngle);
        const float a = (sinTurn * cosPart - cosTurn * sinPart) * inverseSinTurn;
        const float b = sinPart * inverseSinTurn;
        return glm::normalize(fromRotation * a + toRotation * b);
    }
    return EulerToQuaternion(Lerp(from, to, eased));
}

glm::vec3 TweenState::LockPosition(const glm::vec3& p) const {
    const AxisLock locks = pathOptions.lockPosition;
    return glm::vec3(HasAxis(locks, AxisLock::X) ? lockOrigin.x : p.x,
                     HasAxis(locks, AxisLock::Y) ? lockOrigin.y : p.y,
                     HasAxis(locks, AxisLock::Z) ? lockOrigin.z : p.z);
}

bool TweenState::PreparePath(PathPose& pose) {
    // Overshooting eases stop at the ends of the path.
    const float fraction = std::clamp(EasedFraction(), 0.0f, 1.0f);
    // The look-ahead point went through the span the target enters before it did.
    if (const float distance = fraction * path.length();
        !cursor.Holds(distance) && aheadCursor.Holds(distance)) {
        cursor = aheadCursor;
    }
    const glm::vec3 position = LockPosition(path.PointAt(fraction, cursor));
    pose.position = Snap(position);
    if (!pathOptions.lookAhead) {
        return false;
    }
    float ahead = fraction + *pathOptions.lookAhead;
    ahead = path.closed() ? ahead - std::floor(ahead) : std::min(ahead, 1.0f);
    pose.direction = LockPosition(path.PointAt(ahead, aheadCursor)) - position;
    // At the end of the path the look-ahead point is the target's own: it keeps its last facing.
    return glm::dot(pose.direction, pose.direction) > kNormalizeEpsilon * kNormalizeEpsilon;
}

void TweenState::WritePath(Transform& t, const PathPose& pose, const glm::quat* facing) const {
    const bool local = kind == TweenKind::LocalPath;
    if (local) {
        t.SetLocalPosition(pose.position);
    } else {
        t.SetPosition(pose.position);
    }
    if (facing == nullptr) {
        return;
    }
    if (local) {
        t.SetLocalRotation(*facing);
    } else {
        t.SetRotation(*facing);
    }
}

void TweenState::Apply(Transform* t) {
    const float eased = EasedFraction();
    if (kind == TweenKind::RotateOther) {
        if (access.set) {
            const glm::quat q = RotationAt(eased);
            CallGuarded("tween rotation", [&] { access.set(q); });
        }
        return;
    }
    switch (kind) {
        case TweenKind::Move:
            t->SetPosition(Snap(Lerp(from, to, eased)));
            break;
        case TweenKind::LocalMove:
            t->SetLocalPosition(Snap(Lerp(from, to, eased)));
            break;
        case TweenKind::MoveY: {
            glm::vec3 p = t->position();
            p.y = Snap(glm::vec3(from.y + (to.y - from.y) * eased)).y;
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveY: {
            glm::vec3 p = t->localPosition();
            p.y = Snap(glm::vec3(from.y + (to.y - from.y) * eased)).y;
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
            t->SetRotation(RotationAt(eased));
            break;
        case TweenKind::LocalRotate:
            t->SetLocalRotation(RotationAt(eased));
            break;
        case TweenKind::RotateOther:
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath:
            break;  // PreparePath and WritePath
    }
}

}  // namespace sf
