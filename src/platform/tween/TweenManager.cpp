#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/base/Errors.h"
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

void TweenManager::Update(float scaledSeconds) {
    if (updating_) {
        return;
    }
    updating_ = true;
    bool anyEnded = false;
    // Callbacks may add tweens (kept in added_: they wait) and end others (flagged: skipped below).
    for (TweenState& tween : tweens_) {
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
        tween.Apply(target);
        if (completed) {
            tween.ended = true;
            anyEnded = true;
            if (tween.onComplete) {
                std::function<void()> callback = std::move(tween.onComplete);
                CallGuarded("tween completion callback", callback);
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
