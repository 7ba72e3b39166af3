#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Routine.h"
#include "platform/scene/Ref.h"

namespace sf {

class Component;

// Runs timed routines and delayed calls. Both advance at tick step 6 in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    void Invoke(Component& owner, std::string operation, float seconds);
    void CancelInvoke(const Component& owner, std::string_view operation);  // empty: all of owner's
    bool IsInvoking(const Component& owner, std::string_view operation) const;

    // Called as tick `tick` begins: routines and delayed calls started from then on count their time
    // from tick + 1.
    void BeginTick(uint64_t tick) { currentTick_ = tick; }

    // Tick step 6: resumes routines and runs delayed calls that are due. `scaledDelta` is this
    // tick's scaled frame time; `tick` its number (work started during tick t counts from t + 1).
    void Update(float scaledDelta, uint64_t tick);

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        Routine::Handle handle{};
        uint64_t sinceTick = 0;
        double elapsed = 0.0;
        bool finished = false;
    };
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        std::string operation;
        double remaining = 0.0;
        uint64_t sinceTick = 0;
        bool cancelled = false;
    };

    // Runs the coroutine until its next co_await; returns false when it finished (or threw).
    bool Resume(Entry& entry);
    void Finish(Entry& entry);
    bool IsDue(Entry& entry, float scaledDelta, uint64_t tick);

    std::vector<Entry> routines_;
    std::vector<DelayedCall> calls_;
    uint64_t nextId_ = 1;
    uint64_t currentTick_ = 0;
    int resuming_ = 0;  // > 0 while a routine runs: stopping one then only marks it
};

}  // namespace sf
