#pragma once
// One tween's data and clock, owned by the TweenManager. Internal to the tween module: game code
// reaches tweens through the Tween handle.

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace sf {

enum class TweenKind : uint8_t {
    Move,
    LocalMove,
    MoveY,
    LocalMoveY,
    Rotate,
    LocalRotate,
    RotateOther,
    Path,
    LocalPath
};

// What a path tween writes for the current clock, worked out before anything is written.
struct PathPose {
    glm::vec3 position{0.0f};   // locked and snapped, as written
    glm::vec3 direction{0.0f};  // towards the look-ahead point, when the tween faces along its way
};

class TweenState {
public:
    // Number of runs of an endless tween.
    static constexpr int kEndless = -1;

    // Liveness of the tweened object.
    bool TargetAlive() const {
        return kind == TweenKind::RotateOther ? static_cast<bool>(other) : static_cast<bool>(transform);
    }
    // The tweened transform (nullptr for RotateOther), or nullptr with `alive` false once the
    // target was destroyed.
    Transform* LiveTarget(bool& alive) const {
        if (kind == TweenKind::RotateOther) {
            alive = static_cast<bool>(other);
            return nullptr;
        }
        Transform* t = transform.Get();
        alive = t != nullptr;
        return t;
    }
    // Adds `seconds` to the clock and counts finished runs; true when the last run finished.
    bool Advance(float seconds);
    // Start and end of a rotation tween from the target's `current` rotation.
    void SetRotationEnds(const glm::quat& current, const glm::vec3& eulerDegrees, RotateMode mode);
    // Writes the value for the current clock to the target: `t` from LiveTarget (alive). Not for
    // paths, which write in two halves (below).
    void Apply(Transform* t);

    bool IsPath() const { return kind == TweenKind::Path || kind == TweenKind::LocalPath; }
    // A path tween's write in two halves, so that the facings of several tweens can be worked
    // out together in between: PreparePath moves along the path for the current clock and fills
    // `pose`, true when a facing along `pose.direction` (FacingBatch, pathOptions.lockRotation) is
    // to be written; WritePath writes the pose and `facing` (nullptr: the rotation is kept).
    bool PreparePath(PathPose& pose);
    void WritePath(Transform& t, const PathPose& pose, const glm::quat* facing) const;

    // Ordered by use: what every tick reads comes first, then each kind's values (the paths', the
    // costliest, first), and what only creation, the handle and completion need last, so a tick
    // touches few cache lines.
    TweenKind kind = TweenKind::Move;
    bool paused = false;
    bool ended = false;
    bool snapping = false;
    Ease ease = kDefaultEase;
    int loops = 1;
    int completedLoops = 0;
    float duration = 0.0f;
    double inverseDuration = 0.0;  // 1 / duration when duration > 0
    double elapsed = 0.0;          // in the current run
    Ref<Transform> transform;      // every kind but RotateOther

    PathOptions pathOptions;
    glm::vec3 lockOrigin{0.0f};  // the path's start: locked coordinates keep its values
    // Where on the path the last tick found the target and its look-ahead point.
    TweenPath::Cursor cursor;
    TweenPath::Cursor aheadCursor;
    TweenPath path;

    // Start and end: positions (heights in .y), or Euler degrees for RotateMode::Full.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // Start and end of a RotateMode::Shortest rotation.
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    RotateMode rotateMode = RotateMode::Shortest;
    float turnAngle = 0.0f;  // half the shortest turn, radians (quaternion angle)
    float sinTurn = 0.0f;
    float cosTurn = 1.0f;
    float inverseSinTurn = 0.0f;  // 1 / sin(turnAngle); 0 for turns too small to divide by

    uint64_t serial = 0;
    ObjectId targetId;
    Ref<Object> other;      // RotateOther
    RotationAccess access;  // RotateOther
    std::function<void()> onComplete;

private:
    float EasedFraction() const;
    glm::vec3 Snap(const glm::vec3& v) const;
    glm::quat RotationAt(float eased) const;
    glm::vec3 LockPosition(const glm::vec3& p) const;
};

}  // namespace sf
