#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/tween/FacingBatch.h"
#include "platform/tween/TweenState.h"

namespace sf {
namespace {

uint64_t NextSerial() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

uint64_t TweenManager::Add(TweenState tween) {
    tween.serial = NextSerial();
    const uint64_t serial = tween.serial;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
    return serial;
}

TweenState* TweenManager::Find(uint64_t serial) {
    if (serial == 0) {
        return nullptr;
    }
    std::vector<TweenState>& holder = !added_.empty() && serial >= added_.front().serial ? added_ : tweens_;
    auto it = std::lower_bound(holder.begin(), holder.end(), serial,
                               [](const TweenState& t, uint64_t s) { return t.serial < s; });
    if (it == holder.end() || it->serial != serial || it->ended || !it->TargetAlive()) {
        return nullptr;
    }
    return &*it;
}

void TweenManager::Complete(TweenState& tween) {
    tween.ended = true;
    if (tween.onComplete) {
        std::function<void()> callback = std::move(tween.onComplete);
        CallGuarded("tween completion callback", callback);
    }
}

void TweenManager::Update(float scaledSeconds) {
    if (updating_) {
        return;
    }
    updating_ = true;
    bool anyEnded = false;
    // Path tweens run in runs of a few: each tween of a run is advanced and, for a path, moved
    // along its path first, then the run's facings are worked out together, then every value is
    // written in creation order. A run starts at a path tween (the others go straight through
    // while nothing waits) and ends where game code runs (a completion callback, a rotation
    // setter), so what that code does (add tweens: kept in added_, they wait; end, pause or
    // destroy others) reaches every tween after it, as if each were updated alone.
    struct Step {
        TweenState* tween;
        Transform* target;
        bool completed;
        PathPose pose;
        size_t facing;  // index in `facings`, or kNoFacing
    };
    constexpr size_t kNoFacing = static_cast<size_t>(-1);
    Step steps[FacingBatch::kCapacity];
    FacingBatch facings;
    size_t next = 0;
    while (next < tweens_.size()) {
        size_t count = 0;
        facings.Clear();
        while (next < tweens_.size() && count < FacingBatch::kCapacity) {
            TweenState& tween = tweens_[next++];
            if (tween.ended) {
                anyEnded = true;
                continue;
            }
            if (tween.paused) {
                // Paused tweens of destroyed targets end at the next check (Find) or once played.
                if (!tween.TargetAlive()) {
                    tween.ended = true;
                    anyEnded = true;
                }
                continue;
            }
            bool alive = false;
            Transform* target = tween.LiveTarget(alive);
            if (!alive) {
                tween.ended = true;
                anyEnded = true;
                continue;
            }
            const bool completed = tween.Advance(scaledSeconds);
            if (count == 0 && !tween.IsPath()) {
                tween.Apply(target);
                if (completed) {
                    Complete(tween);
                    anyEnded = true;
                }
                continue;
            }
            Step& step = steps[count++];
            step.tween = &tween;
            step.target = target;
            step.completed = completed;
            step.facing = kNoFacing;
            if (tween.IsPath() && tween.PreparePath(step.pose)) {
                step.facing = facings.Add(step.pose.direction, tween.pathOptions.lockRotation);
            }
            if ((step.completed && tween.onComplete) || tween.kind == TweenKind::RotateOther) {
                break;
            }
        }
        facings.Solve();
        for (size_t i = 0; i < count; ++i) {
            Step& step = steps[i];
            TweenState& tween = *step.tween;
            if (tween.IsPath()) {
                tween.WritePath(*step.target, step.pose,
                                step.facing == kNoFacing ? nullptr : &facings[step.facing]);
            } else {
                tween.Apply(step.target);
            }
            if (step.completed) {
                Complete(tween);
                anyEnded = true;
            }
        }
    }
    if (anyEnded) {
        tweens_.erase(
            std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenState& t) { return t.ended; }),
            tweens_.end());
    }
    for (TweenState& tween : added_) {
        if (!tween.ended) {
            tweens_.push_back(std::move(tween));
        }
    }
    added_.clear();
    updating_ = false;
}

template <class Visit>
void TweenManager::ForEach(Visit visit) {
    for (TweenState& tween : tweens_) {
        visit(tween);
    }
    for (TweenState& tween : added_) {
        visit(tween);
    }
}

template <class Change>
int TweenManager::ChangeAll(ObjectId target, Change change) {
    int affected = 0;
    ForEach([&](TweenState& tween) {
        if (!tween.ended && tween.targetId == target) {
            change(tween);
            ++affected;
        }
    });
    return affected;
}

int TweenManager::PauseAll(ObjectId target) {
    return ChangeAll(target, [](TweenState& t) { t.paused = true; });
}

int TweenManager::PlayAll(ObjectId target) {
    return ChangeAll(target, [](TweenState& t) { t.paused = false; });
}

int TweenManager::KillAll(ObjectId target) {
    return ChangeAll(target, [](TweenState& t) { t.ended = true; });
}

size_t TweenManager::activeCount() const {
    const auto active = [](const TweenState& t) { return !t.ended; };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                               std::count_if(added_.begin(), added_.end(), active));
}

}  // namespace sf
