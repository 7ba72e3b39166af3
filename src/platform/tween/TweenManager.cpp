#include "platform/tween/TweenManager.h"

#include <algorithm>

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

uint64_t TweenManager::Add(std::unique_ptr<TweenState> tween) {
    tween->serial = NextSerial();
    const uint64_t serial = tween->serial;
    tweens_.push_back(std::move(tween));
    return serial;
}

TweenState* TweenManager::Find(uint64_t serial) const {
    if (serial == 0) {
        return nullptr;
    }
    auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), serial,
                         [](const std::unique_ptr<TweenState>& t, uint64_t s) { return t->serial < s; });
    if (it == tweens_.end() || (*it)->serial != serial || (*it)->ended || !(*it)->TargetAlive()) {
        return nullptr;
    }
    return it->get();
}

void TweenManager::Update(float scaledSeconds) {
    if (updating_) {
        return;
    }
    updating_ = true;
    bool anyEnded = false;
    // Callbacks may add tweens (appended: they wait) and end others (flagged: skipped below).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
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
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const std::unique_ptr<TweenState>& t) { return t->ended; }),
                      tweens_.end());
    }
    updating_ = false;
}

template <class Change>
int TweenManager::ChangeAll(ObjectId target, Change change) {
    int affected = 0;
    for (const auto& tween : tweens_) {
        if (!tween->ended && tween->targetId == target) {
            change(*tween);
            ++affected;
        }
    }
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
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const std::unique_ptr<TweenState>& t) { return !t->ended; }));
}

}  // namespace sf
