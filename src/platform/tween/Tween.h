#pragma once
// Tweens: time-driven changes of a transform's position or rotation (or a rigid body's rotation)
// from the value at creation to a target, over a duration of scaled seconds.
//
//   sf::Tween::Move(transform, target, 2.0f).SetEase(sf::Ease::Linear).OnComplete([] { ... });
//   sf::Tween walk = sf::Tween::Path(transform, points, 10.0f,
//                                    {.type = sf::PathType::Linear, .resolution = 10,
//                                     .lockPosition = sf::AxisLock::Y,
//                                     .lockRotation = sf::AxisLock::X | sf::AxisLock::Z,
//                                     .lookAhead = 0.01f});
//   sf::Tween::PauseAll(transform);
//
// Clock: the engine advances every tween once per tick at step 7 by the scaled frame time (a time
// scale of 0 freezes them), in creation order, so of two tweens on one property the later one is
// applied last and wins. A tween created before step 7 of a tick first advances in that tick; one
// created during step 7 (in a completion callback) first advances in the next tick. Start values
// are read when the tween is created. A playing tween writes its property every tick.
//
// A tween ends when it completes (its completion callback runs once, after the final value is
// applied), when it is killed (no callback, the target stays where it is), or silently when its
// target is destroyed. A Tween is a handle: copies name the same tween, and using a handle of an
// ended tween (or a default-constructed one) does nothing.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenPath.h"

namespace sf {

class Transform;
class TweenState;

// How a rotation tween turns towards its Euler-angle target.
enum class RotateMode {
    Shortest,  // the shortest turn to the target orientation (never more than 180 degrees)
    Full,      // each Euler angle runs from its current value (0..360) to the target as given
};

// How a path tween moves through space. Paths are full 3D: every coordinate follows the path.
enum class PathMode { Full3D };

// What a looping tween does at the end of a run.
enum class LoopType {
    Restart,  // jump back to the start values and play again
};

// Axes of a path tween held fixed. Position: a locked coordinate keeps its start value. Rotation
// (with look-ahead orientation): a locked Euler angle stays 0.
enum class AxisLock : uint8_t { None = 0, X = 1, Y = 2, Z = 4 };

constexpr AxisLock operator|(AxisLock a, AxisLock b) {
    return static_cast<AxisLock>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasAxis(AxisLock set, AxisLock axis) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(axis)) != 0;
}

// Shape and orientation of a path tween. The path starts at the target's position at creation
// and runs through the given points in order.
struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    // Samples per segment used to measure a curve's length (>= 1).
    int resolution = 10;
    // Joins the last point back to the start.
    bool closed = false;
    AxisLock lockPosition = AxisLock::None;
    AxisLock lockRotation = AxisLock::None;
    // When set, the target faces the point this fraction of the path's length ahead of it, with no
    // roll (up is world up, or the parent's up for a local path; past the end of an open path it
    // faces the end). Unset: the path leaves rotation alone.
    std::optional<float> lookAhead = std::nullopt;
};

// Reads and writes the world rotation of a target that is not a transform (a rigid body).
struct RotationAccess {
    std::function<glm::quat()> get;
    std::function<void(const glm::quat&)> set;
};

// A component or object whose world rotation a tween can drive: rotation() and SetRotation(quat).
template <class T>
concept RotatableObject = std::is_base_of_v<Object, T> && !std::is_same_v<T, Transform> &&
                          requires(T & target, const glm::quat& q) {
    { target.rotation() } -> std::convertible_to<glm::quat>;
    target.SetRotation(q);
};

class Tween {
public:
    // A handle that names no tween.
    Tween() = default;

    // Durations are scaled seconds; 0 or less completes at the first advance; a duration that is
    // not finite throws std::invalid_argument. Ease: kDefaultEase.
    static Tween Move(Transform& target, const glm::vec3& worldPosition, float seconds);
    static Tween LocalMove(Transform& target, const glm::vec3& localPosition, float seconds);
    // One coordinate: the world (local) y alone; x and z stay free for other changes.
    static Tween MoveY(Transform& target, float worldY, float seconds);
    static Tween LocalMoveY(Transform& target, float localY, float seconds);
    // To Euler angles in degrees (z, then x, then y), world or local.
    static Tween Rotate(Transform& target, const glm::vec3& eulerDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);
    // The world rotation of another object (a rigid body): `target` decides liveness and is the
    // key of PauseAll / PlayAll / KillAll.
    static Tween Rotate(Object& target, RotationAccess access, const glm::vec3& eulerDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    template <RotatableObject T>
    static Tween Rotate(T& target, const glm::vec3& eulerDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    // Through `points` (world, or local to the parent) in `seconds` for the whole path, at
    // constant speed along it (before easing).
    static Tween Path(Transform& target, std::vector<glm::vec3> points, float seconds,
                      const PathOptions& options = {});
    static Tween LocalPath(Transform& target, std::vector<glm::vec3> points, float seconds,
                           const PathOptions& options = {});

    // All tweens of `target` (a transform, or the object given to Rotate). Return how many were
    // affected. Killing never completes: no callbacks, the target stays where it is.
    static int PauseAll(const Object& target);
    static int PlayAll(const Object& target);
    static int KillAll(const Object& target);

    // Settings; each returns this handle for chaining.
    Tween SetEase(Ease ease) const;
    // `count` runs in all (1: once, the default); -1 loops endlessly. Other values below 1 mean once.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Rounds written positions to whole units (off by default).
    Tween SetSnapping(bool snap) const;
    // Replaces the completion callback. It runs on the main thread at tick step 7; an exception it
    // throws is logged as an error and play goes on.
    Tween OnComplete(std::function<void()> callback) const;

    Tween Pause() const;
    Tween Play() const;
    // Ends the tween without completing it.
    void Kill() const;

    // Not yet completed, killed or ended with its target.
    bool IsActive() const;
    bool IsPlaying() const;
    // Scaled seconds played in the current run.
    float Elapsed() const;
    // Runs finished so far (loops).
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    explicit Tween(uint64_t serial) : serial_(serial) {}
    TweenState* state() const;

    uint64_t serial_ = 0;
};

template <RotatableObject T>
Tween Tween::Rotate(T& target, const glm::vec3& eulerDegrees, float seconds, RotateMode mode) {
    Ref<T> ref(target);
    RotationAccess access{
        [ref] { return ref ? glm::quat(ref->rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f); },
        [ref](const glm::quat& q) {
            if (T* live = ref.Get())
                live->SetRotation(q);
        }};
    return Rotate(static_cast<Object&>(target), std::move(access), eulerDegrees, seconds, mode);
}

}  // namespace sf
