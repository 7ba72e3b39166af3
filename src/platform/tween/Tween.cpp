/*
 * Creates tweens and steers them through handles that hold only a serial number. A factory checks
 * the duration, reads the target's current value as the start, fills a TweenState and moves it
 * into the TweenManager, whose Add supplies the serial. Later calls on a handle look the state up
 * again by that serial and change it in place, or do nothing when none is found. The calls for a
 * whole target go to the manager by object id instead. Nothing here advances a tween or writes to
 * its target.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/base/EngineModule.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

namespace sf {
namespace {

// Rejects NaN and infinities but lets zero and negative durations through, since SetDuration
// handles those. The message names the scene object when the target is a Component and shows "?"
// for other objects.
float CheckedDuration(float seconds, const Object& target) {
    if (!std::isfinite(seconds)) {
        const auto* component = dynamic_cast<const Component*>(&target);
        throw std::invalid_argument("tween of '" +
                                    (component != nullptr ? component->sceneObject().name() : "?") +
                                    "': the duration is not a finite number of seconds");
    }
    return seconds;
}

// Keeps the two duration fields in step, so set them together. 2 seconds stores an inverse of 0.5;
// zero or less stores 0, which avoids dividing by zero.
void SetDuration(TweenState& tween, float seconds, const Object& target) {
    tween.duration = CheckedDuration(seconds, target);
    tween.inverseDuration = tween.duration > 0.0f ? 1.0 / static_cast<double>(tween.duration) : 0.0;
}

// Fills what the transform tweens share; the caller still sets the start and end values. A bad
// duration throws here, before anything reaches the manager.
TweenState NewTween(TweenKind kind, Transform& target, float seconds) {
    TweenState tween;
    tween.kind = kind;
    tween.transform = Ref<Transform>(target);
    tween.targetId = target.id();
    SetDuration(tween, seconds, target);
    return tween;
}

uint64_t Start(TweenState tween) {
    return EngineModule<TweenManager>::Get().Add(std::move(tween));
}

// The start is read in the path's own space, local for LocalPath and world otherwise, and put in
// front of the given points. Three points therefore make a path through four, and an empty list
// still leaves the start.
TweenState NewPath(TweenKind kind, Transform& target, std::vector<glm::vec3> points, float seconds,
                   const PathOptions& options) {
    auto tween = NewTween(kind, target, seconds);
    tween.lockOrigin = kind == TweenKind::LocalPath ? target.localPosition() : target.position();
    points.insert(points.begin(), tween.lockOrigin);
    tween.path = TweenPath(std::move(points), options.type, options.closed, options.resolution);
    tween.pathOptions = options;
    return tween;
}

}  // namespace

Tween Tween::Move(Transform& target, const glm::vec3& worldPosition, float seconds) {
    auto tween = NewTween(TweenKind::Move, target, seconds);
    tween.from = target.position();
    tween.to = worldPosition;
    return Tween(Start(std::move(tween)));
}

Tween Tween::LocalMove(Transform& target, const glm::vec3& localPosition, float seconds) {
    auto tween = NewTween(TweenKind::LocalMove, target, seconds);
    tween.from = target.localPosition();
    tween.to = localPosition;
    return Tween(Start(std::move(tween)));
}

// Sets only the y of both ends, leaving the other coordinates as TweenState initialises them; the
// kind marks the tween as y only.
Tween Tween::MoveY(Transform& target, float worldY, float seconds) {
    auto tween = NewTween(TweenKind::MoveY, target, seconds);
    tween.from.y = target.position().y;
    tween.to.y = worldY;
    return Tween(Start(std::move(tween)));
}

Tween Tween::LocalMoveY(Transform& target, float localY, float seconds) {
    auto tween = NewTween(TweenKind::LocalMoveY, target, seconds);
    tween.from.y = target.localPosition().y;
    tween.to.y = localY;
    return Tween(Start(std::move(tween)));
}

Tween Tween::Rotate(Transform& target, const glm::vec3& eulerDegrees, float seconds, RotateMode mode) {
    auto tween = NewTween(TweenKind::Rotate, target, seconds);
    tween.SetRotationEnds(target.rotation(), eulerDegrees, mode);
    return Tween(Start(std::move(tween)));
}

Tween Tween::LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float seconds, RotateMode mode) {
    auto tween = NewTween(TweenKind::LocalRotate, target, seconds);
    tween.SetRotationEnds(target.localRotation(), eulerDegrees, mode);
    return Tween(Start(std::move(tween)));
}

// Used for targets that are not transforms, so the rotation goes through the access functions.
Tween Tween::Rotate(Object& target, RotationAccess access, const glm::vec3& eulerDegrees, float seconds,
                    RotateMode mode) {
    TweenState tween;
    tween.kind = TweenKind::RotateOther;
    tween.other = Ref<Object>(target);
    tween.targetId = target.id();
    SetDuration(tween, seconds, target);
    // Read before access is moved into the tween below, as the getter would be gone afterwards.
    // Without a getter the turn starts from identity.
    const glm::quat current = access.get ? access.get() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    tween.SetRotationEnds(current, eulerDegrees, mode);
    tween.access = std::move(access);
    return Tween(Start(std::move(tween)));
}

Tween Tween::Path(Transform& target, std::vector<glm::vec3> points, float seconds,
                  const PathOptions& options) {
    return Tween(Start(NewPath(TweenKind::Path, target, std::move(points), seconds, options)));
}

Tween Tween::LocalPath(Transform& target, std::vector<glm::vec3> points, float seconds,
                       const PathOptions& options) {
    return Tween(Start(NewPath(TweenKind::LocalPath, target, std::move(points), seconds, options)));
}

// Asks Has first, so a call without a TweenManager returns 0 instead of reaching for one. The same
// holds for PlayAll and KillAll.
int Tween::PauseAll(const Object& target) {
    return EngineModule<TweenManager>::Has() ? EngineModule<TweenManager>::Get().PauseAll(target.id()) : 0;
}

int Tween::PlayAll(const Object& target) {
    return EngineModule<TweenManager>::Has() ? EngineModule<TweenManager>::Get().PlayAll(target.id()) : 0;
}

int Tween::KillAll(const Object& target) {
    return EngineModule<TweenManager>::Has() ? EngineModule<TweenManager>::Get().KillAll(target.id()) : 0;
}

// Serial 0 belongs to a default-constructed handle and is never looked up. The pointer is fetched
// anew for each call and not stored in the handle, so callers here must test it for null.
TweenState* Tween::state() const {
    if (serial_ == 0 || !EngineModule<TweenManager>::Has()) {
        return nullptr;
    }
    return EngineModule<TweenManager>::Get().Find(serial_);
}

// Like the other chaining calls, returns a copy with the same serial even when no state was found,
// so a chain on an ended tween runs through without effect.
Tween Tween::SetEase(Ease ease) const {
    if (TweenState* s = state())
        s->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType /*type*/) const {
    // kEndless must be tested before the clamp, which would turn it into 1. A count of 3 stays 3,
    // while 0 or -5 becomes 1.
    if (TweenState* s = state())
        s->loops = count == TweenState::kEndless ? TweenState::kEndless : std::max(1, count);
    return *this;
}

Tween Tween::SetSnapping(bool snap) const {
    if (TweenState* s = state())
        s->snapping = snap;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenState* s = state())
        s->onComplete = std::move(callback);
    return *this;
}

Tween Tween::Pause() const {
    if (TweenState* s = state())
        s->paused = true;
    return *this;
}

Tween Tween::Play() const {
    if (TweenState* s = state())
        s->paused = false;
    return *this;
}

// Only marks the state as ended; it neither removes it nor calls the completion callback here.
void Tween::Kill() const {
    if (TweenState* s = state())
        s->ended = true;
}

bool Tween::IsActive() const {
    return state() != nullptr;
}

// A paused tween is still active but not playing, and a handle without a state is neither.
bool Tween::IsPlaying() const {
    const TweenState* s = state();
    return s != nullptr && !s->paused;
}

// 0 can mean a tween that has not advanced or one that is gone; IsActive tells them apart.
float Tween::Elapsed() const {
    const TweenState* s = state();
    return s != nullptr ? static_cast<float>(s->elapsed) : 0.0f;
}

// Reads 0 once the state is gone, so the count cannot be fetched from the handle after that.
int Tween::CompletedLoops() const {
    const TweenState* s = state();
    return s != nullptr ? s->completedLoops : 0;
}

}  // namespace sf
