#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/ObjectId.h"

namespace sf {

class TweenState;

// Owns and runs every tween of the engine, in creation order, at tick step 7. Game code uses the
// Tween handle (platform/tween/Tween.h); this class is the engine's side.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tick step 7: advances every playing tween by `scaledSeconds`, writes its value and runs the
    // callbacks of those that complete. Tweens added while this runs wait for the next call.
    void Update(float scaledSeconds);

    // Takes a new tween and gives it its serial (unique in the process, so a handle from an earlier
    // engine never names a tween of a later one). Returns the serial.
    uint64_t Add(TweenState tween);
    // The tween while it has not ended, else nullptr.
    TweenState* Find(uint64_t serial);

    // Tweens of `target` that have not ended; each returns how many it affected.
    int PauseAll(ObjectId target);
    int PlayAll(ObjectId target);
    int KillAll(ObjectId target);

    // Tweens that have not ended (paused ones included).
    size_t activeCount() const;

private:
    // Ends a tween that finished its last run and calls its completion callback.
    static void Complete(TweenState& tween);

    template <class Change>
    int ChangeAll(ObjectId target, Change change);

    template <class Visit>
    void ForEach(Visit visit);

    // Sorted by serial, which is creation order, and held by value so that a tick walks them in
    // memory order.
    std::vector<TweenState> tweens_;
    // Tweens added while Update runs, which they wait out. Kept apart because a tween that calls
    // game code (a completion callback, a rotation setter) must not be moved while it runs; all
    // are newer than every tween in tweens_.
    std::vector<TweenState> added_;
    bool updating_ = false;
};

}  // namespace sf
